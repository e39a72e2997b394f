#include "cli/run.h"

#include "rules/wording.h"

#include <QCoreApplication>

namespace telvana::cli {

void use_translations() {
    set_translator([](const char* source) {
        return QCoreApplication::translate("TelvanaCalc", source).toStdString();
    });
}

} // namespace telvana::cli
