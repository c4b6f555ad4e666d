#pragma once

#include <QString>
#include <QStringView>

namespace kovra {

// Every value the page writers place into a page that is not the user's own markup (the document
// text and the bottom text stay as written) passes through one of these, chosen for where it
// goes. Each result is safe both for an HTML parser and for an XML parser reading the page as
// XHTML, so a page stays well-formed and no value can end the construct it stands in.

// Text for element content or for an attribute value in either quote: "&", "<", ">", both
// quotes, and tab, CR and LF become character references (so a value never breaks the line
// structure of the writers); characters XML cannot hold at all (other C0 controls, U+FFFE,
// U+FFFF, lone surrogates) are left out.
QString HtmlEscaped(QStringView text);

// A file name (background picture, sound) as a relative URL inside an attribute: characters that
// mean something in a URL ("%", "#", "?", blanks, quotes, "\" and the like) are percent-encoded
// as UTF-8, a name whose first ":" comes before any "/" gets "./" in front so that it cannot be
// read as a scheme ("javascript:"), and the result is HtmlEscaped.
QString FileNameUrl(QStringView fileName);

// A value inside a CSS declaration in a style element (a colour, a size, an alignment): letters,
// digits, blanks, "#", "%", "." and "-" stay; every other character is written as a CSS hexadecimal
// escape ("\3c "), and so is a hyphen after a hyphen: a value can neither end the declaration,
// the rule, the comment around the rules or the style element nor carry markup.
QString CssValue(QStringView value);

// The contents of a JavaScript string literal in either quote, inside a script element with or
// without a CDATA section: backslash and both quotes are escaped with a backslash; controls, DEL,
// "&", "<", ">", U+2028, U+2029 and lone surrogates become \uXXXX, so "</script>", "]]>" and a
// line end cannot occur.
QString ScriptString(QStringView text);

} // namespace kovra
