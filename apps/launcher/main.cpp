// kovrapage: starts the KovraPage program the user chose last. Line 1 of the settings file names
// it (1, 2 or 3, as the Change Skin command leaves it; 2 otherwise). The program replaces this
// process, from this executable's folder, with the same arguments: a desktop entry or a script
// sees one process whose exit status is the program's.

#include "core/settings_file.h"
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

using namespace kovra;

namespace {

constexpr int MainProgram = 2;
constexpr int ExitCannotStart = 127; // as a shell reports a command it cannot run

QString ProgramPath(int number)
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("KovraPage_%1").arg(number));
}

bool Runnable(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

void PrintError(const QString& text)
{
    const QByteArray line = "kovrapage: " + text.toLocal8Bit() + '\n';
    std::fputs(line.constData(), stderr);
}

} // namespace

int main(int argc, char* argv[])
{
    // The arguments are passed on exactly as they came, before Qt sees them.
    std::vector<QByteArray> arguments(argv + 1, argv + argc);
    QCoreApplication app(argc, argv);

    // Only read here: the program started does the set-up of a new user's folder.
    const ProgramFolderChoice folder = ChooseProgramFolder(CurrentProgramFolderPlaces());
    const int chosen = ProgramNumberToStart(SettingsFilePath(folder.folder));
    QString program = ProgramPath(chosen);
    if (!Runnable(program) && chosen != MainProgram) {
        PrintError(
            QStringLiteral("%1 is missing; starting KovraPage_%2").arg(program).arg(MainProgram));
        program = ProgramPath(MainProgram);
    }

    const QByteArray path = QFile::encodeName(program);
    std::vector<char*> argumentList;
    argumentList.push_back(const_cast<char*>(path.constData()));
    for (QByteArray& argument : arguments)
        argumentList.push_back(argument.data());
    argumentList.push_back(nullptr);
    ::execv(path.constData(), argumentList.data());

    PrintError(QStringLiteral("cannot start %1: %2")
                   .arg(program, QString::fromLocal8Bit(std::strerror(errno))));
    return ExitCannotStart;
}
