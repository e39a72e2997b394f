#include "ui/res_captions.h"

namespace telvana {

void load_res_captions(QWidget&, const StringTable&) {}

} // namespace telvana
