/*
 * Builds, on first use, the table that maps RTF control word names to the action the reader takes
 * and the value it carries. Character words carry the UTF-16 unit to write, \ansi, \mac, \pc and
 * \pca the code page they select, and a long list of destinations is marked SkipDest so that their
 * groups give no text. Words missing from the table are ignored by the reader, or make their group
 * skipped when \* comes before them.
 */
#include "import/rtf_words.h"

namespace kovra::rtf_detail {

const WordTable& Words()
{
    // A function-local static is initialized once, on the first call, and C++ makes that
    // initialization thread-safe; every call returns the same table.
    static const WordTable table = [] {
        WordTable t;
        // Shorthand for words that each stand for one UTF-16 character.
        const auto chr = [&t](std::string_view w, char16_t c) {
            t.emplace(w, WordAction{Act::Char, c});
        };
        chr("tab", u'\t');
        chr("emdash", 0x2014);
        chr("endash", 0x2013);
        chr("emspace", 0x2003);
        chr("enspace", 0x2002);
        chr("qmspace", 0x2005);
        chr("bullet", 0x2022);
        chr("lquote", 0x2018);
        chr("rquote", 0x2019);
        chr("ldblquote", 0x201C);
        chr("rdblquote", 0x201D);
        chr("zwj", 0x200D);
        chr("zwnj", 0x200C);
        chr("zwbo", 0x200B);
        chr("zwnbo", 0x2060);
        chr("ltrmark", 0x200E);
        chr("rtlmark", 0x200F);
        // Section and page breaks end a line just as paragraphs and line breaks do.
        for (std::string_view w : {"par", "line", "sect", "page"})
            t.emplace(w, WordAction{Act::LineEnd});
        t.emplace("cell", WordAction{Act::Cell});
        // Nested table cells and rows act like outer ones, so each nested row ends a line too.
        t.emplace("nestcell", WordAction{Act::Cell});
        t.emplace("row", WordAction{Act::Row});
        t.emplace("nestrow", WordAction{Act::Row});
        // Marks a group whose text is dropped, apart from its row ends.
        t.emplace("nesttableprops", WordAction{Act::TableProps});
        t.emplace("u", WordAction{Act::Unicode});
        t.emplace("uc", WordAction{Act::UcCount});
        // The reader steps over the raw bytes this word counts before any other handling.
        t.emplace("bin", WordAction{Act::Bin});
        // \f selects a font in text and starts an entry inside the font table.
        t.emplace("f", WordAction{Act::Font});
        t.emplace("plain", WordAction{Act::Plain});
        t.emplace("deff", WordAction{Act::DefFont});
        t.emplace("ansicpg", WordAction{Act::AnsiCpg});
        // The value is the code page that the charset word sets for the whole document.
        t.emplace("ansi", WordAction{Act::CharSet, 1252});
        t.emplace("mac", WordAction{Act::CharSet, 10000});
        t.emplace("pc", WordAction{Act::CharSet, 437});
        t.emplace("pca", WordAction{Act::CharSet, 850});
        // These two only describe entries of the font table.
        t.emplace("fcharset", WordAction{Act::FCharset});
        t.emplace("cpg", WordAction{Act::FontCpg});
        t.emplace("v", WordAction{Act::Hidden});
        t.emplace("deleted", WordAction{Act::Deleted});
        t.emplace("chftn", WordAction{Act::FootnoteNo});
        t.emplace("footnote", WordAction{Act::Footnote});
        // The text of this group becomes font names rather than document text.
        t.emplace("fonttbl", WordAction{Act::FontTable});
        // Destinations whose content is never document text. Unknown destinations marked with
        // \* are skipped as well; these are the ones that often come without the mark.
        for (std::string_view w : {"colortbl",
                                   "stylesheet",
                                   "info",
                                   "pict",
                                   "header",
                                   "headerl",
                                   "headerr",
                                   "headerf",
                                   "footer",
                                   "footerl",
                                   "footerr",
                                   "footerf",
                                   "fldinst",
                                   "listtable",
                                   "listoverridetable",
                                   "revtbl",
                                   "rsidtbl",
                                   "xmlnstbl",
                                   "filetbl",
                                   "generator",
                                   "themedata",
                                   "colorschememapping",
                                   "latentstyles",
                                   "datastore",
                                   "objdata",
                                   "objclass",
                                   "objname",
                                   "pn",
                                   "pntxta",
                                   "pntxtb",
                                   "ftnsep",
                                   "ftnsepc",
                                   "ftncn",
                                   "aftnsep",
                                   "aftnsepc",
                                   "aftncn",
                                   "nonshppict",
                                   "shpinst",
                                   "shprslt",
                                   "xe",
                                   "tc",
                                   "txe",
                                   "bkmkstart",
                                   "bkmkend",
                                   "nonesttables",
                                   "upr",
                                   "userprops",
                                   "docvar",
                                   "template",
                                   "pgdsctbl",
                                   "falt",
                                   "panose",
                                   "fname",
                                   "sp",
                                   "sn",
                                   "sv",
                                   "annotation",
                                   "atnid",
                                   "atnauthor",
                                   "comment",
                                   "title",
                                   "subject",
                                   "author",
                                   "operator",
                                   "keywords",
                                   "doccomm",
                                   "company",
                                   "hlinkbase",
                                   "password",
                                   "passwordhash",
                                   "protusertbl",
                                   "wgrffmtfilter",
                                   "fchars",
                                   "lchars",
                                   "pgptbl",
                                   "listpicture",
                                   "mmathPr",
                                   "private"})
            t.emplace(w, WordAction{Act::SkipDest});
        // Because fldinst is skipped and fldrslt is not listed, a field's instruction is dropped
        // while its result, written without \*, is kept as text.
        return t;
    }();
    return table;
}

} // namespace kovra::rtf_detail
