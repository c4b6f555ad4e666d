// Reading text as the bytes it is: which encoding a text is read in, small files read only up to
// their limit, and command-line names that are not UTF-8.

#include "platform/argument_paths.h"
#include "platform/text_codec.h"
#include "platform/text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kovra;

namespace {

// Creates a file under a name given as bytes, which need not be UTF-8.
bool CreateRaw(const QByteArray& path, const QByteArray& content)
{
    // POSIX open takes the raw bytes, so the name reaches the file system unchanged, with no
    // conversion through QString.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as failure; close still runs so the descriptor is released, and both
    // steps must succeed.
    const bool written = ::write(fd, content.constData(), content.size()) == content.size();
    return ::close(fd) == 0 && written;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A failed open yields a marker that no expected content equals, so the comparison fails
    // instead of matching an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Saves the current folder on construction and restores it in the destructor, so a test that
// changes folders, even one that leaves early on a failed check, hands the next test the folder it
// started in.
struct CurrentFolderGuard
{
    QString saved = QDir::currentPath();
    ~CurrentFolderGuard() { QDir::setCurrent(saved); }
};

} // namespace

class TestTextFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countUtf8_data()
    {
        // multiByte counts well-formed sequences of two to four bytes; malformed counts the bad
        // ones, as the rows below show.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("multiByte");
        QTest::addColumn<int>("malformed");
        QTest::newRow("nothing") << QByteArray() << 0 << 0;
        QTest::newRow("two, three and four bytes")
            << QByteArray("\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80") << 3 << 0;
        // A sequence cut short, whether by the end or by an ASCII byte, counts once as malformed,
        // while an overlong form, an encoded surrogate or a value beyond U+10FFFF counts each of
        // its bytes.
        QTest::newRow("a sequence cut by the end") << QByteArray("a\xE2\x82") << 0 << 1;
        QTest::newRow("a sequence cut by ASCII") << QByteArray("\xE2\x82"
                                                               "A\xC3")
                                                 << 0 << 2;
        QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << 0 << 2;
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << 0 << 3;
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 0 << 4;
        // After one valid four-byte sequence, a lone accent byte followed by ASCII counts as one
        // malformed.
        QTest::newRow("a Windows-1252 accent after a valid one")
            << QByteArray("\xF0\x9F\x98\x80\xE9t") << 1 << 1;
    }
    void countUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, multiByte);
        QFETCH(int, malformed);
        const Utf8Census census = CountUtf8(bytes);
        QCOMPARE(census.multiByte, multiByte);
        QCOMPARE(census.malformed, malformed);
    }

    void decodeText_data()
    {
        // A byte-order mark forces UTF-8 and is dropped. Otherwise UTF-8 is chosen when valid
        // multi-byte sequences are at least as many as malformed ones: 1 against 1 is still UTF-8,
        // 1 against 2 goes to Windows-1252. Under UTF-8 each damaged byte becomes U+FFFD.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("plain text") << "plain text";
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9 cr\xC3\xA8me") << "café crème";
        QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF\xC3\xA9") << "é";
        QTest::newRow("UTF-8 with one damaged byte: only that byte replaced")
            << QByteArray("caf\xC3\xA9 cr\xC3\xA8me \xFF na\xC3\xAFve")
            << QStringLiteral("café crème \uFFFD naïve");
        // The sequence cut at the end gives one replacement character per byte, two here, though
        // CountUtf8 counts it as a single malformed sequence.
        QTest::newRow("UTF-8 cut in the middle of its last character")
            << QByteArray("\xC3\xA9t\xC3\xA9 \xE2\x82") << QStringLiteral("été \uFFFD\uFFFD");
        QTest::newRow("as many damaged as valid: UTF-8")
            << QByteArray("\xC3\xA9 \xE9") << QStringLiteral("é \uFFFD");
        QTest::newRow("byte-order mark: UTF-8 whatever follows")
            << QByteArray("\xEF\xBB\xBF\xE9t\xE9") << QStringLiteral("\uFFFDt\uFFFD");
        QTest::newRow("Windows-1252")
            << QByteArray("caf\xE9 cr\xE8me \x80 \x96") << QStringLiteral("café crème € –");
        QTest::newRow("Windows-1252 without accents") << QByteArray("5 \x80") << "5 €";
        QTest::newRow("Windows-1252 with an accidental UTF-8 sequence")
            << QByteArray("\xC3\xA9t\xE9 \xE0 \xE8") << QStringLiteral("Ã©té à è");
    }
    void decodeText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeLegacyText(bytes), text);
    }

    void smallFiles_data()
    {
        // kind says how the path is prepared, and told is text the error message must contain.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("failure"); // ReadFailure
        QTest::addColumn<QString>("told");
        QTest::newRow("at the limit") << "16 bytes" << int(ReadFailure::None) << "";
        QTest::newRow("one byte more")
            << "17 bytes" << int(ReadFailure::TooLarge) << "larger than 16 bytes";
        QTest::newRow("missing") << "missing" << int(ReadFailure::CannotRead) << "No such file";
        QTest::newRow("a folder") << "folder" << int(ReadFailure::CannotRead) << "regular";
        // A FIFO with no writer would hold up a read, so this row is expected to be refused
        // because the path is not a regular file, not by reading it.
        QTest::newRow("a pipe nobody writes to")
            << "pipe" << int(ReadFailure::CannotRead) << "regular";
        // /dev/zero never ends; it too must be refused for not being a regular file.
        QTest::newRow("an endless device") << "device" << int(ReadFailure::CannotRead) << "regular";
    }
    void smallFiles()
    {
        QFETCH(QString, kind);
        QFETCH(int, failure);
        QFETCH(QString, told);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("small.txt"));
        // For "16 bytes" the file holds 14 x's and CR LF, exactly the limit of 16 passed below;
        // "17 bytes" is one byte over.
        if (kind.endsWith(QLatin1String("bytes")))
            QVERIFY(CreateRaw(QFile::encodeName(path),
                              QByteArray(kind.left(2).toInt() - 2, 'x') + "\r\n"));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("device"))
            path = QStringLiteral("/dev/zero");

        // Starts from TooLarge so that a passing success row shows the call wrote None itself.
        ReadFailure why = ReadFailure::TooLarge;
        const Result<QStringList> lines = ReadSmallTextLines(path, &why, 16);
        QCOMPARE(int(why), failure);
        QCOMPARE(lines.ok(), failure == int(ReadFailure::None));
        // The line ending is stripped, leaving one line of 14 x's.
        if (lines.ok())
            QCOMPARE(lines.value(), QStringList{QString(14, u'x')});
        else
            QVERIFY2(lines.error().contains(told), qPrintable(lines.error()));
    }

    // The default limit is a megabyte; a gigabyte file is refused by its size, not read.
    void hugeFileIsNotRead()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("huge.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 1 << 30 bytes is far above the default limit of one megabyte named in the expected
        // message.
        QVERIFY(file.resize(qint64(1) << 30)); // sparse where the file system allows
        file.close();
        // Starts at None so that the TooLarge check shows the call set the reason.
        ReadFailure why = ReadFailure::None;
        const Result<QStringList> lines = ReadSmallTextLines(file.fileName(), &why);
        QVERIFY(!lines.ok());
        QCOMPARE(why, ReadFailure::TooLarge);
        QVERIFY2(lines.error().contains(QStringLiteral("larger than 1 MB")),
                 qPrintable(lines.error()));
    }

    void argumentPaths_data()
    {
        // A UTF-8 name comes back as the file itself. A name with other bytes comes back as a
        // symbolic link whose name is the decoded text; the Latin-1 rows decode as résumé.txt.
        QTest::addColumn<QByteArray>("name");   // as the bytes on disk
        QTest::addColumn<QString>("shownName"); // the file name of the path given back
        QTest::addColumn<bool>("relative");     // given relative to the current folder
        QTest::addColumn<bool>("standIn");      // reached through a stand-in
        QTest::newRow("UTF-8 name")
            << QByteArray("r\xC3\xA9sum\xC3\xA9.txt") << "résumé.txt" << false << false;
        QTest::newRow("Latin-1 name")
            << QByteArray("r\xE9sum\xE9.txt") << "résumé.txt" << false << true;
        QTest::newRow("Latin-1 name, relative")
            << QByteArray("r\xE9sum\xE9.txt") << "résumé.txt" << true << true;
        // One stray byte among valid UTF-8 still needs a link, and the stray byte shows as U+FFFD
        // in the link's name.
        QTest::newRow("mostly UTF-8 with a stray byte")
            << QByteArray("caf\xC3\xA9\xFF.rtf") << QStringLiteral("café\uFFFD.rtf") << false
            << true;
    }
    void argumentPaths()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shownName);
        QFETCH(bool, relative);
        QFETCH(bool, standIn);
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        QVERIFY(CreateRaw(folder + '/' + name, "the document"));
        CurrentFolderGuard guard;
        QVERIFY(QDir::setCurrent(dir.path()));

        QString path;
        {
            ArgumentPaths paths;
            // Path takes the argument as raw bytes, relative or absolute, the way a command line
            // hands it over.
            const Result<QString> given = paths.Path(relative ? name : folder + '/' + name);
            QVERIFY2(given.ok(), qPrintable(given.error()));
            path = given.value();
            QCOMPARE(QFileInfo(path).fileName(), shownName);
            QCOMPARE(QFileInfo(path).isSymLink(), standIn);
            QCOMPARE(ReadAll(path), QByteArray("the document"));
            // From another folder as well: the stand-in holds the absolute name.
            QVERIFY(QDir::setCurrent(QDir::tempPath()));
            QCOMPARE(ReadAll(path), QByteArray("the document"));
        }
        // The stand-ins go with the object, the original stays.
        if (standIn)
            QVERIFY(!QFileInfo(path).isSymLink() && !QFileInfo::exists(path));
        // Qt cannot name the original to remove it with the folder.
        QCOMPARE(::unlink((folder + '/' + name).constData()), 0);
    }

    void argumentPathOfAFolderAndOfNothing()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path()) + "/Proj\xE8tes";
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        QVERIFY(CreateRaw(folder + "/a.txt", "inside"));
        ArgumentPaths paths;
        // A folder given with a trailing slash is handled the same way: a link named with the
        // decoded text, which opens as a folder holding the original's contents.
        const QString home = paths.Path(folder + '/').value();
        QCOMPARE(QFileInfo(home).fileName(), QStringLiteral("Projètes"));
        QVERIFY(QFileInfo(home).isDir());
        QCOMPARE(ReadAll(home + QStringLiteral("/a.txt")), QByteArray("inside"));
        // A name of nothing keeps its text for the message about it.
        QCOMPARE(paths
                     .Path(QByteArray("/no/such/f\xEE"
                                      "le.txt"))
                     .value(),
                 QStringLiteral("/no/such/fîle.txt"));
        // Removes the raw-named file and folder by their bytes, so nothing Qt cannot name is left
        // in the temporary folder.
        QCOMPARE(::unlink((folder + "/a.txt").constData()), 0);
        QCOMPARE(::rmdir(folder.constData()), 0);
    }
};

// Runs the slots without a GUI application; the moc include provides the meta-object code for the
// class defined here.
QTEST_GUILESS_MAIN(TestTextFiles)
#include "tst_text_files.moc"
