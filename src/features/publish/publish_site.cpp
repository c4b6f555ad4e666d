/*
 * Helpers that assemble a publication. They cut the project's folder name from its file name and
 * check that it names one folder, and they recognise numbered pages of a stem. They list the media
 * files and leftover stem pages of the program folder, copy the listed media into the new
 * publication, and build the upload notice from two messages, the upload folder and the stem.
 */
#include "publish/publish_site.h"
#include "core/message_entries.h"

#include "core/shared_state.h"
#include "platform/safe_files.h"

#include <QDir>
#include <algorithm>

namespace kovra {

namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString ProjectFolderName(const QString& projectFileName)
{
    // The first ".prj" anywhere counts, not only a final one: "Trip.PRJ" and "Trip.prj.bak" both
    // give "Trip", and "a.prj.prj" gives "a".
    const qsizetype index = projectFileName.indexOf(QLatin1String(".prj"), 0, Qt::CaseInsensitive);
    return index < 0 ? QString() : projectFileName.left(index);
}

bool IsSafeProjectFolderName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

bool IsPageOfStem(const QString& name, const QString& stem)
{
    if (!name.startsWith(stem + u'_') || !name.endsWith(QLatin1String(".html")))
        return false;
    // The digits are what is left after the stem, "_" and ".html" (1 + 5 = 6): for "trip_12.html"
    // and stem "trip" this is mid(5, 12 - 4 - 6 = 2), which is "12".
    const QStringView number =
        QStringView(name).mid(stem.size() + 1, name.size() - stem.size() - 6);
    return !number.isEmpty() &&
           std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
}

QStringList MediaFileNames(const QString& programFolder)
{
    static const QStringList patterns = {
        QStringLiteral("*.gif"), QStringLiteral("*.jpg"), QStringLiteral("*.png"),
        QStringLiteral("*.wav"), QStringLiteral("*.mid"), QStringLiteral("*.mp3"),
    };
    QStringList names;
    const QDir program(programFolder);
    // Name filters ignore letter case, so PHOTO.JPG travels with the pages too.
    for (const QString& pattern : patterns)
        names += program.entryList({pattern}, QDir::Files, QDir::Name);
    // Names come back grouped by pattern in the order above, sorted by name only within each
    // group.
    return names;
}

QStringList StrayPageNames(const QString& programFolder, const QString& stem)
{
    QStringList names;
    if (stem.isEmpty())
        return names;
    // Hidden files count too, and every .html whose name begins with the stem is taken.
    const QStringList htmlFiles =
        QDir(programFolder)
            .entryList({QStringLiteral("*.html")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : htmlFiles) {
        if (name.startsWith(stem))
            names.append(name);
    }
    return names;
}

Status CopyMediaFiles(const QString& programFolder, const QStringList& names, const QString& folder)
{
    const QDir program(programFolder);
    const QDir target(folder);
    for (const QString& name : names) {
        // The failure names the file and the system's reason; the command says what failed.
        const Status copied = CopyToNewFile(program.filePath(name), target.filePath(name));
        if (!copied.ok())
            return copied;
    }
    return {};
}

QString UploadInfoText(const SharedState& state)
{
    return state.messages.at(Msg::PublicationFolderIs) + QStringLiteral("\"") +
           Shown(state.uploadFolder) + QStringLiteral("*.*\"") + QStringLiteral("\r\n\r\n") +
           state.messages.at(Msg::StartPageIs) + QStringLiteral("\"") + state.outputStem +
           QStringLiteral(".html\"");
}

} // namespace kovra
