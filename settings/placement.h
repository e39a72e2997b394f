#pragma once

class QWidget;

namespace telvana {

void placement_load(QWidget& window);
void placement_save(QWidget& window);

} // namespace telvana
