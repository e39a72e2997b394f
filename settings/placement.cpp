#include "settings/placement.h"

namespace telvana {

void placement_load(QWidget&) {}
void placement_save(QWidget&) {}

} // namespace telvana
