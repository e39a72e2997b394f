#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace telvana {

// The languages the programs' messages are written in. English is the language of the source
// texts; the Japanese texts come from the catalogue built into the programs.
enum class MessageLanguage { English, Japanese };

// The language for a locale or language name: Japanese for "ja" and its forms ("ja_JP.UTF-8",
// "ja-JP", "ja_JP@…", glibc's alias "japanese"), English for any other, C and POSIX included.
MessageLanguage language_of_locale_name(const QByteArray& name);

// The language of messages by the POSIX rule: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty names the locale.
MessageLanguage posix_message_language(const QByteArray& lc_all, const QByteArray& lc_messages,
                                       const QByteArray& lang);

// The language of messages by the user's preferred user-interface languages, first one first
// ("ja-JP", "en-US").
MessageLanguage ui_message_language(const QStringList& ui_languages);

// The user's language of messages: the POSIX rule on Unix, the first preferred user-interface
// language on Windows (GetUserPreferredUILanguages) and macOS.
MessageLanguage user_message_language();

// The catalogue of the programs' messages in one language, loaded from the programs' resources.
// It translates on its own before any application object exists (for the messages that a
// program gives before it makes one) and, installed, serves QCoreApplication::translate.
class MessageCatalogue {
public:
    explicit MessageCatalogue(MessageLanguage language = user_message_language());
    MessageCatalogue(const MessageCatalogue&) = delete;
    MessageCatalogue& operator=(const MessageCatalogue&) = delete;

    // Whether the language's texts were found; English needs none and is always loaded.
    bool loaded() const { return language_ == MessageLanguage::English || !translator_.isEmpty(); }

    // The text in the catalogue's language, sourceText (UTF-8) itself when it has none.
    QString translate(const char* context, const char* sourceText) const;

    // Puts the catalogue into the running application, which then translates through it (a new
    // application object needs it installed again). Does nothing for English.
    void install();

    // Puts Qt's own texts in the catalogue's language (its standard context menus and dialogs)
    // into the running application: qtbase_LANG.qm from the folder translations beside the
    // program (as the Windows setup carries it), else from Qt's translations folder. False when
    // neither holds it; always true for English, whose texts are Qt's own.
    bool install_toolkit_texts();

private:
    MessageLanguage language_;
    QTranslator translator_;
    QTranslator toolkit_translator_;
};

} // namespace telvana
