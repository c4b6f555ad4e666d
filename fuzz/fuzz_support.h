#pragma once

// Shared pieces of the fuzz targets: a quiet Qt, one scratch folder per process, and a check
// that turns a broken promise of the code under test into a crash libFuzzer records.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kovra::fuzz {

inline void QuietQt()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

// A folder that lives as long as the fuzzer process.
inline QString ScratchFolder()
{
    static std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                    QStringLiteral("/kovra-fuzz-XXXXXX"));
        if (!made->isValid()) {
            std::fputs("cannot create a scratch folder\n", stderr);
            std::abort();
        }
        return made;
    }();
    return dir->path();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

// Empties a folder between runs, so the files of one input never meet the next.
inline void EmptyFolder(const QString& path)
{
    QDir dir(path);
    dir.removeRecursively();
    QDir().mkpath(path);
}

inline void Check(bool condition, const char* promise)
{
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

} // namespace kovra::fuzz
