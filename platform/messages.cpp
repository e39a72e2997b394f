/*
 * Chooses Japanese or English for the programs' messages and serves the texts through Qt
 * translators. The choice comes from environment variables, or on Windows and macOS from the list
 * of interface languages, and both ways end in the same test of one name. The catalogue loads its
 * Japanese texts once, when it is made; for English its translator stays empty and lookups give
 * back the source text. Both install calls need a running application object.
 */
#include "platform/messages.h"

#include "platform/windows_header.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

#include <vector>

namespace telvana {

// The size is tested before the third character is read, so a bare "ja" is never read past its
// end. "ja_JP.UTF-8" has an underscore there and gives Japanese; "jam_JM" has an m and gives
// English.
MessageLanguage language_of_locale_name(const QByteArray& name) {
    const QByteArray lower = name.toLower();
    if (lower == "japanese" || lower.startsWith("japanese.")) {
        return MessageLanguage::Japanese;
    }
    // The language code, then the end or a territory, code set or modifier.
    if (lower.startsWith("ja") && (lower.size() == 2 || QByteArray("_-.@").contains(lower.at(2)))) {
        return MessageLanguage::Japanese;
    }
    return MessageLanguage::English;
}

MessageLanguage posix_message_language(const QByteArray& lc_all, const QByteArray& lc_messages,
                                       const QByteArray& lang) {
    for (const QByteArray* name : {&lc_all, &lc_messages, &lang}) {
        // The first non-empty name decides even when it means English: LC_ALL=C with
        // LANG=ja_JP.UTF-8 stops at C.
        if (!name->isEmpty()) {
            return language_of_locale_name(*name);
        }
    }
    return MessageLanguage::English;
}

MessageLanguage ui_message_language(const QStringList& ui_languages) {
    return ui_languages.isEmpty() ? MessageLanguage::English
                                  : language_of_locale_name(ui_languages.first().toUtf8());
}

#ifdef Q_OS_WIN
namespace {

// The user's preferred user-interface languages, as Windows names them ("ja-JP"). Not
// QLocale::system().uiLanguages(), which puts the user's regional format first: a user with
// Japanese dates and numbers may well read English.
QStringList windows_ui_languages() {
    ULONG count = 0;
    ULONG size = 0;
    // Without a buffer the call only reports the length needed, in characters and with the closing
    // NULs, for the second call to fill.
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
        return {};
    }
    std::vector<wchar_t> names(size);
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
        return {};
    }
    QStringList list;
    // Names, each ended by a NUL, and one more NUL at the end.
    for (const wchar_t* name = names.data(); *name != L'\0'; name += wcslen(name) + 1) {
        list << QString::fromWCharArray(name);
    }
    return list;
}

} // namespace
#endif

MessageLanguage user_message_language() {
#if defined(Q_OS_WIN)
    return ui_message_language(windows_ui_languages());
#elif defined(Q_OS_DARWIN)
    return ui_message_language(QLocale::system().uiLanguages());
#else
    return posix_message_language(qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG"));
#endif
}

MessageCatalogue::MessageCatalogue(MessageLanguage language) : language_(language) {
    // A failed load leaves the translator empty, which loaded() reports and translate() survives.
    if (language_ == MessageLanguage::Japanese) {
        // Built in by qt_add_translations (translations/CMakeLists.txt).
        (void)translator_.load(QStringLiteral(":/i18n/telvana_ja.qm"));
    }
}

QString MessageCatalogue::translate(const char* context, const char* sourceText) const {
    const QString text =
        translator_.isEmpty() ? QString() : translator_.translate(context, sourceText);
    return text.isNull() ? QString::fromUtf8(sourceText) : text;
}

void MessageCatalogue::install() {
    if (!translator_.isEmpty()) {
        // Qt keeps only the pointer, so the catalogue must outlive the application's use of it.
        QCoreApplication::installTranslator(&translator_);
    }
}

bool MessageCatalogue::install_toolkit_texts() {
    if (language_ == MessageLanguage::English) {
        return true;
    }
    const QString name = QStringLiteral("qtbase_ja");
    const QStringList folders = {
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        if (toolkit_translator_.load(name, folder)) {
            // Qt asks the translator installed last first, so the order of the two install calls
            // decides which is searched first.
            QCoreApplication::installTranslator(&toolkit_translator_);
            return true;
        }
    }
    return false;
}

} // namespace telvana
