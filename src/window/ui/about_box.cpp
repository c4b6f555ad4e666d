/*
 * Builds the fixed-size about dialog by hand, placing every widget in twip coordinates through
 * Twips and taking its texts from state.messages. The underlined link labels and the help button
 * pass an address to OpenOrSay when clicked. The keys button shows the keyboard help in a message
 * box, and OK closes the dialog. The separator's width is read from the dialog, so setFixedSize
 * must run before it is placed.
 */
#include "ui/about_box.h"
#include "core/message_entries.h"

#include "commands/hand_offs.h"
#include "core/shared_state.h"
#include "core/view.h"
#include "ui/fonts.h"
#include "ui/pictures.h"
#include "ui/twips.h"
#include "ui/window_keys.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace kovra {

namespace {

// A label that opens an address when clicked.
class LinkLabel : public QLabel
{
public:
    // The label keeps references to state and view, so both must outlive it; the pointing-hand
    // cursor marks it as clickable.
    LinkLabel(QWidget* parent, SharedState& state, View& view, QString address)
        : QLabel(parent), m_state(state), m_view(view), m_address(std::move(address))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The base handler runs first, and the address is then opened on the release of any mouse
        // button, even when the pointer has left the label by then.
        QLabel::mouseReleaseEvent(event);
        OpenOrSay(m_state, m_view, m_address, KeptWorkEntry::AddressNotOpened);
    }

private:
    SharedState& m_state;
    View& m_view;
    QString m_address;
};

QLabel* Place(QLabel* label, const char* name, double left, double top, double width, double height,
              const QFont& font)
{
    // Plain text format keeps any markup in a message from being read as rich text, and the label
    // is returned so that callers can chain a setter.
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Twips::Place(label, left, top, width, height);
    return label;
}

} // namespace

QString frmAbout::VersionText(const SharedState& state)
{
    // The version number comes from the KOVRA_VERSION macro, fixed at build time, placed after the
    // translated word and a space.
    return state.messages.at(Msg::Version) + QLatin1Char(' ') + QStringLiteral(KOVRA_VERSION);
}

QString frmAbout::MakerMailAddress()
{
    return QStringLiteral("mailto:kovrapage@kovrasystems.example.org");
}

frmAbout::frmAbout(SharedState& state, View& view, QWidget* parent)
    : QDialog(parent), m_state(state), m_view(view)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Fixed dialog border with a close box only (minimising the box would hide the main window
    // with it, and it has nothing to maximise), not in the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // An empty message entry falls back to the program's name.
    setWindowTitle(state.messages.at(Msg::AboutKovraPage).isEmpty()
                       ? QStringLiteral("KovraPage")
                       : state.messages.at(Msg::AboutKovraPage));
    setWindowIcon(Pictures::ProgramIcon());
    // The size is given in twips and converted once; every Place call below uses the same unit.
    setFixedSize(Twips::SizeToPixels(5880, 3520));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(Pictures::ChromeRgb));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    setPalette(palette);

    const QString verdana = QStringLiteral("Verdana");
    picIcon = Place(new QLabel(this), "picIcon", 120, 120, 540, 540, DesignFont(verdana, 8.25));
    picIcon->setAutoFillBackground(true);
    QPalette white = picIcon->palette();
    white.setColor(QPalette::Window, Qt::white);
    picIcon->setPalette(white);
    picIcon->setAlignment(Qt::AlignCenter);
    // The picture is 4 pixels smaller than the 540-twip box, which leaves a white border around
    // it.
    picIcon->setPixmap(Pictures::ProgramPicture(Twips::ToPixels(540) - 4));

    lblTitle = Place(new QLabel(this), "lblTitle", 1080, 180, 3885, 360,
                     DesignFont(verdana, 12, true, true));
    lblTitle->setText(QStringLiteral("KovraPage"));
    lblVersion =
        Place(new QLabel(this), "lblVersion", 1080, 480, 3885, 225, DesignFont(verdana, 9.75));
    lblVersion->setText(VersionText(state));

    QFont credits = DesignFont(verdana, 11.25, false, true);
    credits.setUnderline(true);
    Label1 = Place(new LinkLabel(this, state, view, MakerMailAddress()), "Label1", 240, 840, 5535,
                   375, credits);
    // Centring overrides the left alignment that Place set.
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setText(QStringLiteral("KovraPage by KovraSystems"));

    // Two lines about the maker's other sites: a caption, the address, a description.
    const QFont small = DesignFont(verdana, 8.25);
    QFont link = small;
    link.setUnderline(true);
    struct Promotion
    {
        const char* name;
        QString address;
        int description;
    };
    const Promotion promotions[] = {
        {"lblSite1", MakerWebAddress(), Msg::MakerToolsLine},
        {"lblSite2", QStringLiteral("https://kovrasystems.example.org/templates/"),
         Msg::MakerTipsLine},
    };
    // Rows start 560 twips apart, at 1290 and 1850. Each description sits 240 below its caption,
    // so the second row ends at 1850 + 240 + 225 = 2315, above the separator at 2520.
    double top = 1290;
    for (const Promotion& promotion : promotions) {
        Place(new QLabel(this), "lblSiteCaption", 240, top, 1100, 225, small)
            ->setText(state.messages.at(Msg::Visit));
        // Only the address labels get the row's own object name; captions and descriptions share
        // one name per kind.
        QLabel* address = Place(new LinkLabel(this, state, view, promotion.address), promotion.name,
                                1380, top, 4400, 225, link);
        address->setText(promotion.address);
        QPalette blue = address->palette();
        blue.setColor(QPalette::WindowText, QColor(0, 0, 160));
        address->setPalette(blue);
        Place(new QLabel(this), "lblSiteText", 1380, top + 240, 4400, 225, small)
            ->setText(state.messages.at(promotion.description));
        top += 560;
    }

    // The separator: a grey line over a white one.
    auto* grey = new QFrame(this);
    grey->setObjectName(QStringLiteral("Line1_1"));
    grey->setFrameShape(QFrame::NoFrame);
    grey->setAutoFillBackground(true);
    QPalette greyPalette = grey->palette();
    greyPalette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    grey->setPalette(greyPalette);
    // The line is inset 90 twips on each side of the fixed width and is one pixel high.
    grey->setGeometry(Twips::ToPixels(90), Twips::ToPixels(2520), width() - 2 * Twips::ToPixels(90),
                      1);
    auto* whiteLine = new QFrame(this);
    whiteLine->setObjectName(QStringLiteral("Line1_0"));
    whiteLine->setAutoFillBackground(true);
    // This reuses the white palette made for the icon box.
    whiteLine->setPalette(white);
    // The white line lies directly under the grey one, is two pixels high and spans the same
    // width.
    whiteLine->setGeometry(grey->x(), grey->y() + 1, grey->width(), 2);

    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(DesignFont(verdana, 8.25));
    cmdOK->setText(state.messages.at(Msg::Ok));
    // As the default button, OK takes Enter whenever a button without auto-default has focus.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    Twips::Place(cmdOK, 4245, 2625, 1260, 345);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    cmdSysInfo = new QPushButton(this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setFont(DesignFont(verdana, 8.25));
    cmdSysInfo->setText(state.messages.at(Msg::Help).isEmpty() ? QStringLiteral("HELP")
                                                               : state.messages.at(Msg::Help));
    // Without auto-default, focus on this button leaves Enter with OK.
    cmdSysInfo->setAutoDefault(false);
    Twips::Place(cmdSysInfo, 4260, 3075, 1245, 345);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] {
        OpenOrSay(m_state, m_view, MakerHelpAddress(), KeptWorkEntry::AddressNotOpened);
    });

    // The keyboard help: every command's key, in the current language.
    cmdKeys = new QPushButton(this);
    cmdKeys->setObjectName(QStringLiteral("cmdKeys"));
    cmdKeys->setFont(DesignFont(verdana, 8.25));
    cmdKeys->setText(state.messages.at(KeyboardEntry::KeysButton));
    cmdKeys->setAutoDefault(false);
    Twips::Place(cmdKeys, 240, 2625, 1800, 345);
    // The help text is built from the messages at click time, so it follows whichever language is
    // loaded then.
    connect(cmdKeys, &QPushButton::clicked, this, [this, &state] {
        m_view.ShowMessage(MessageIcon::Information, state.messages.at(KeyboardEntry::Title),
                           KeyboardHelpText(state.messages));
    });
    // Tab order runs keys, OK, help, which differs from the order in which the buttons were
    // created.
    SetScreenTabOrder({cmdKeys, cmdOK, cmdSysInfo});
}

} // namespace kovra
