#pragma once

#include <QString>
#include <memory>

class QTranslator;

namespace kovra {

// Qt's own texts (the file, colour and message dialogs, their standard buttons, the editor's
// context menu) in the program's language. Qt's translations come with the system (Debian's
// qt6-translations-l10n) in QLibraryInfo's translations folder, one file per language.
class QtTranslations
{
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Switches Qt's texts to the language of a language file's code ("it", "fr", "es", "en";
    // a region after it, "pt_BR", is used when Qt has it). English, a code that names no
    // language Qt knows, and a language Qt has no translation for leave Qt's own English texts,
    // quietly. Returns true when a translation was installed.
    bool Switch(const QString& languageCode);

    // Where Qt's translation files are looked for.
    static QString Folder();

private:
    std::unique_ptr<QTranslator> m_translator;
    bool m_installed = false;
};

} // namespace kovra
