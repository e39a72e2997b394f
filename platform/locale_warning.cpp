#include "platform/locale_warning.h"

#include <QString>

namespace telvana {

namespace {

// Qt's handler is a plain function without an object, so the handler to pass on to is kept here.
QtMessageHandler passed_to = nullptr;

void leave_out_locale_warning(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    // Both fragments must match, so other warnings still pass.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Detected locale \"")) &&
        message.contains(QLatin1String("which is not UTF-8"))) {
        return;
    }
    if (passed_to != nullptr) {
        passed_to(type, context, message);
    }
}

} // namespace

LocaleWarningFilter::LocaleWarningFilter()
    : previous_(qInstallMessageHandler(leave_out_locale_warning)) {
    // One filter at a time: a second would get this same function as its predecessor.
    passed_to = previous_;
}

LocaleWarningFilter::~LocaleWarningFilter() { qInstallMessageHandler(previous_); }

} // namespace telvana
