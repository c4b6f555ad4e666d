// The framed-site and page-set writers on any title, text, options and templates, writing into a
// scratch folder: they succeed, write the files they say, and nothing else.

#include "fuzz_support.h"
#include "html/encode_title.h"
#include "html/framed_site.h"
#include "html/output_stem.h"
#include "html/page_set.h"

#include <QDir>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kovra::fuzz::QuietQt();
    return 0;
}

namespace {

// Takes up to maxLength bytes and reads them as UTF-8. When the input runs out, it returns fewer
// bytes or an empty string.
QString Text(FuzzedDataProvider& in, std::size_t maxLength = 64)
{
    return QString::fromStdString(in.ConsumeRandomLengthString(maxLength));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kovra;
    FuzzedDataProvider in(data, size);
    const QString folder = fuzz::ScratchFolder() + QStringLiteral("/site");
    fuzz::EmptyFolder(folder);

    // The title feeds both the stem and the encoded title, so odd titles test the names of the
    // files as well.
    const QString title = Text(in);
    FramedSiteInput site;
    site.outputStem = MakeOutputStem(title);
    site.encodedTitle = EncodeTitle(title);
    site.foreColorHex = Text(in, 8);
    site.backColorHex = Text(in, 8);
    site.backImagePath = Text(in, 16);
    site.soundPath = Text(in, 16);
    site.bottomMail = Text(in, 16);
    // The link is left empty on some inputs, so the writers also meet a bottom with a mail address
    // and no link.
    site.bottomLink = in.ConsumeBool() ? Text(in, 16) : QString();
    site.bottomText = Text(in, 32);
    site.topLeftCaption = Text(in, 8);
    site.topRightCaption = Text(in, 8);
    site.bottomLeftCaption = Text(in, 8);
    site.bottomRightCaption = Text(in, 8);
    site.pageWord = Text(in, 8);
    site.ofWord = Text(in, 8);

    PageOptions options;
    options.fontSize = Text(in, 8);
    options.pageWidth = Text(in, 8);
    options.alignment = Text(in, 8);
    options.foreColorHex = site.foreColorHex;
    options.backColorHex = site.backColorHex;
    options.backImagePath = site.backImagePath;
    options.siteMode = in.ConsumeIntegralInRange(-1, 2);
    const int pageCountFromLayout = in.ConsumeIntegralInRange(-2, 1200);

    // The templates are written into the output folder itself, which is why they count among the
    // five fixed files below.
    fuzz::WriteBytes(folder + QStringLiteral("/KovraTop.bin"),
                     QByteArray::fromStdString(in.ConsumeRandomLengthString(2048)));
    fuzz::WriteBytes(folder + QStringLiteral("/KovraBot.bin"),
                     QByteArray::fromStdString(in.ConsumeRandomLengthString(2048)));
    const QString text = QString::fromStdString(in.ConsumeRemainingBytesAsString());
    // The last page number comes from the text alone; it is checked below against the number of
    // page texts minus one.
    site.lastPage = LastPageNumber(text);

    // A stem of an absurd length may exceed what the file system takes for a name; everything
    // else must be written.
    const bool nameFits = site.outputStem.toUtf8().size() + 16 < 255;

    const FramedSiteResult framed = WriteFramedSite(folder, folder, site);
    if (nameFits)
        fuzz::Check(framed.ok, "the framed site is written into a writable folder");
    else if (!framed.ok)
        return 0;
    const PageSetResult pages =
        WritePageSet(folder, site.outputStem, text, options, pageCountFromLayout);
    if (nameFits)
        fuzz::Check(pages.ok, "the pages are written into a writable folder");
    if (!pages.ok)
        return 0;

    const int expectedPages = int(SplitPages(text).size());
    fuzz::Check(pages.filesWritten == expectedPages, "one file per page text");
    fuzz::Check(site.lastPage == expectedPages - 1, "the frames count the pages that are written");
    const QDir dir(folder);
    for (int k = 0; k < expectedPages; ++k) {
        const QString name =
            site.outputStem + QStringLiteral("_") + QString::number(k) + QStringLiteral(".html");
        fuzz::Check(QFileInfo(dir.filePath(name)).isFile(), "every page file exists");
    }
    for (const QString& suffix :
         {QStringLiteral(".html"), QStringLiteral("Top.html"), QStringLiteral("Bottom.html")})
        fuzz::Check(QFileInfo(dir.filePath(site.outputStem + suffix)).isFile(),
                    "the frameset page and both frames exist");
    // Templates, frameset, two frames and the pages: nothing else lands in the folder.
    fuzz::Check(dir.entryList(QDir::Files | QDir::Hidden).size() == 5 + expectedPages,
                "no stray files");
    return 0;
}
