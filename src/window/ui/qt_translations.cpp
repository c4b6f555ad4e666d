#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kovra {

QtTranslations::QtTranslations() : m_translator(std::make_unique<QTranslator>()) {}

QtTranslations::~QtTranslations()
{
    if (m_installed)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString QtTranslations::Folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool QtTranslations::Switch(const QString& languageCode)
{
    if (m_installed) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_installed = false;
    }
    // QLocale takes "it", "it_IT" or "pt-BR"; anything else becomes the C locale.
    const QLocale locale(languageCode.trimmed());
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return false;
    // "qtbase_<language>.qm" (with the region first when there is one): the translations of
    // the widgets and dialogs.
    if (!m_translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), Folder()))
        return false;
    m_installed = QCoreApplication::installTranslator(m_translator.get());
    return m_installed;
}

} // namespace kovra
