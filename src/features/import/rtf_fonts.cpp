#include "import/rtf_fonts.h"

namespace kovra::rtf_detail {

void FontTable::Word(Act act, int parameter)
{
    switch (act) {
    case Act::Font:
        EndName();
        m_entry = (parameter >= 0 && parameter <= MaxFontNumber) ? parameter : -1;
        m_name.clear();
        m_nameDone = false;
        break;
    case Act::FCharset:
        SetCodePage(CodePageOfCharset(parameter), false);
        break;
    case Act::FontCpg:
        if (IsKnownCodePage(parameter))
            SetCodePage(parameter, true);
        break;
    default:
        break;
    }
}

FontInfo& FontTable::Entry()
{
    const auto index = static_cast<std::size_t>(m_entry);
    if (m_fonts.size() <= index)
        m_fonts.resize(index + 1);
    return m_fonts[index];
}

// \cpg names the code page outright and wins over the one \fcharset implies. The symbol
// charset makes a symbol font, which the name that follows may tell more about.
void FontTable::SetCodePage(int codePage, bool explicitPage)
{
    if (m_entry < 0)
        return;
    FontInfo& font = Entry();
    if (codePage < 0) {
        font.symbolCharset = true;
        if (!m_nameDone)
            font.symbol = SymbolFont::Other;
        return;
    }
    if (font.explicitCodePage && !explicitPage)
        return;
    font.codePage = codePage;
    font.explicitCodePage = explicitPage;
}

void FontTable::NameText(const unsigned char* begin, const unsigned char* end)
{
    for (const unsigned char* q = begin; q < end; ++q) {
        if (*q == ';')
            EndName();
        else if (!m_nameDone && m_name.size() <= MaxFontName)
            m_name.push_back(static_cast<char>(*q));
    }
}

void FontTable::EndName()
{
    if (m_nameDone || m_entry < 0)
        return;
    m_nameDone = true;
    FontInfo& font = Entry();
    font.symbol = SymbolFontOf(m_name, font.symbolCharset);
}

void DoubleBytes::Decode(std::u16string& out)
{
    if (m_leadPending)
        m_bytes.pop_back();
    m_leadPending = false;
    // A Qt built without ICU has no two-byte converters: such text is lost, not garbled.
    QStringDecoder& decoder = Decoder(m_codePage);
    const QString text =
        decoder.isValid()
            ? decoder.decode(QByteArrayView(m_bytes.data(), qsizetype(m_bytes.size())))
            : QString();
    m_bytes.clear();
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        // Bytes the code page does not assign come out as SUB; user-defined characters as
        // private use.
        if (c != 0x1A && !IsPrivateUse(c))
            out.push_back(c);
    }
}

QStringDecoder& DoubleBytes::Decoder(int codePage)
{
    for (auto& [page, decoder] : m_decoders) {
        if (page == codePage)
            return *decoder;
    }
    m_decoders.emplace_back(codePage,
                            std::make_unique<QStringDecoder>(DoubleByteCodePageName(codePage),
                                                             QStringDecoder::Flag::Stateless));
    return *m_decoders.back().second;
}

} // namespace kovra::rtf_detail
