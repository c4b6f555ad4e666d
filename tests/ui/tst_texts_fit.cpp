// Every text of the three windows and of the in-window frames fits its control in every shipped
// language: captions, labels, field texts, button captions and drop-down items are measured with
// the fonts the window really uses (the machine's fontconfig, as the program finds them), and a
// caption's text never runs into the control beside it. The table frame's controls do not
// overlap.

#include "core/ids.h"
#include "core/message_entries.h"
#include "ui/fonts.h"
#include "ui/picture_controls.h"
#include "ui/support/scripted_window.h"
#include "ui/variant_kovrapage1.h"
#include "ui/variant_kovrapage3.h"

#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

using namespace kovra;
using namespace kovra::test;

namespace {

std::unique_ptr<WindowVariant> Variant(int number)
{
    switch (number) {
    case 1:
        return std::make_unique<KovraPage1Variant>();
    case 3:
        return std::make_unique<KovraPage3Variant>();
    default:
        return std::make_unique<KovraPage2Variant>();
    }
}

// QLineEdit keeps this much room between its frame and its text on each side.
constexpr int LineEditMargin = 2;

int Advance(const QWidget* widget, const QString& text)
{
    return QFontMetrics(widget->font()).horizontalAdvance(text);
}

// Where a control's text is drawn, and the room it has there, in the control's coordinates.
struct TextRoom
{
    QRect room;
    int textWidth = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    int textHeight = 0; // 0: as high as the room
};

QRect LineEditRoom(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    room = room.marginsRemoved(margins);
    return room.adjusted(LineEditMargin, 0, -LineEditMargin, 0);
}

QRect ComboRoom(const QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                          QStyle::SC_ComboBoxEditField, combo);
}

QRect ButtonRoom(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

// Where the text stands inside its room, as wide as it is.
QRect DrawnText(const TextRoom& t)
{
    QRect text = t.room;
    text.setWidth(t.textWidth);
    if (t.alignment & Qt::AlignRight)
        text.moveRight(t.room.right());
    else if (t.alignment & Qt::AlignHCenter)
        text.moveLeft(t.room.left() + (t.room.width() - t.textWidth) / 2);
    if (t.textHeight > 0 && t.textHeight < t.room.height()) {
        text.setHeight(t.textHeight);
        if (t.alignment & Qt::AlignBottom)
            text.moveBottom(t.room.bottom());
        else if (!(t.alignment & Qt::AlignTop))
            text.moveTop(t.room.top() + (t.room.height() - t.textHeight) / 2);
    }
    return text;
}

TextRoom LabelRoom(const QLabel* label)
{
    const int m = label->margin();
    return TextRoom{label->contentsRect().marginsRemoved(QMargins(m, m, m, m)),
                    Advance(label, label->text()), label->alignment(),
                    QFontMetrics(label->font()).height()};
}

// Where a neighbour stands in the way: a transparent label only with its text (labels of the
// design overlap where their texts do not), any other control with the whole of it.
QRect Obstacle(const QWidget* neighbour)
{
    if (auto* label = qobject_cast<const QLabel*>(neighbour);
        label && !label->text().isEmpty() && !label->autoFillBackground() &&
        label->frameShape() == QFrame::NoFrame)
        return DrawnText(LabelRoom(label)).translated(label->pos());
    return neighbour->geometry();
}

QString Describe(const QWidget* widget, const QString& text, const TextRoom& t)
{
    return QStringLiteral("%1 \"%2\": %3 px of text in %4 px (font %5 %6)")
        .arg(widget->objectName(), text)
        .arg(t.textWidth)
        .arg(t.room.width())
        .arg(QFontInfo(widget->font()).family())
        .arg(widget->font().pointSizeF());
}

// A control with a text of its own, as opposed to a picture or strip.
bool HasText(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QPushButton*>(widget);
}

// Siblings a caption's text must keep clear of: every shown control beside it, but not the
// strip or picture it lies on (a picture stacked below it), nor the hover frames that are drawn
// only when lit.
QList<QWidget*> Neighbours(const QWidget* widget)
{
    QList<QWidget*> result;
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return result;
    const QList<QWidget*> siblings = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const qsizetype own = siblings.indexOf(widget);
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        QWidget* sibling = siblings[i];
        if (sibling == widget || !sibling->isVisibleTo(widget->window()) ||
            qobject_cast<HoverFrame*>(sibling) ||
            sibling->geometry().contains(widget->geometry()) || (i < own && !HasText(sibling)))
            continue;
        if (auto* label = qobject_cast<QLabel*>(sibling); label && label->text().isEmpty() &&
                                                          label->pixmap().isNull() &&
                                                          label->frameShape() == QFrame::NoFrame)
            continue;
        result.append(sibling);
    }
    return result;
}

// Every text of root's controls that does not fit, or runs into a control beside it; measured
// counts the texts looked at.
QStringList TextFaults(QWidget& root, int& measured)
{
    QStringList faults;
    auto check = [&](QWidget* widget, const QString& text, const TextRoom& t, bool clear) {
        if (text.trimmed().isEmpty())
            return;
        ++measured;
        if (t.textWidth > t.room.width()) {
            faults << Describe(widget, text, t);
            return;
        }
        if (QFontMetrics(widget->font()).height() > t.room.height() + 1)
            faults << QStringLiteral("%1 \"%2\": text %3 px high in %4 px")
                          .arg(widget->objectName(), text)
                          .arg(QFontMetrics(widget->font()).height())
                          .arg(t.room.height());
        if (!clear)
            return;
        const QRect drawn = DrawnText(t).translated(widget->pos());
        for (QWidget* neighbour : Neighbours(widget))
            if (drawn.intersects(Obstacle(neighbour)))
                faults << QStringLiteral("%1 \"%2\" runs into %3")
                              .arg(widget->objectName(), text, neighbour->objectName());
    };

    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // Word-wrapped labels (the info text) grow downwards; pictures have no text.
            if (label->wordWrap() || !label->pixmap().isNull())
                continue;
            check(label, label->text(), LabelRoom(label), true);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // The editable fields of the frames start empty; the typed text may scroll.
            TextRoom t{LineEditRoom(edit), Advance(edit, edit->text()), edit->alignment()};
            check(edit, edit->text(), t, false);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                check(combo, combo->itemText(i),
                      TextRoom{ComboRoom(combo), Advance(combo, combo->itemText(i))}, false);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            TextRoom t{ButtonRoom(button), Advance(button, button->text()), Qt::AlignHCenter};
            check(button, button->text(), t, false);
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            // The caption stands on the frame's top edge, inside its width.
            const QString title = frame->title();
            TextRoom t{frame->rect().adjusted(8, 0, -8, 0), Advance(frame, title)};
            t.room.setHeight(QFontMetrics(frame->font()).height());
            check(frame, title, t, false);
        }
    }
    return faults;
}

} // namespace

class TestTextsFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The fonts the window asks for are on the machine: without them every measure below would
    // be of a stand-in, and the windows would look different from what was designed.
    void designFontsAreInstalled_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("installed");
        QTest::newRow("labels and fields")
            << "Tahoma" << DesignFontFamily(QStringLiteral("Tahoma"));
        QTest::newRow("buttons, title, status")
            << "Calibri" << DesignFontFamily(QStringLiteral("Calibri"));
        QTest::newRow("About box") << "Verdana" << DesignFontFamily(QStringLiteral("Verdana"));
    }
    void designFontsAreInstalled()
    {
        QFETCH(QString, family);
        QFETCH(QString, installed);
        const QFontInfo used(DesignFont(family, 8.25));
        QVERIFY2(used.family() == installed,
                 qPrintable(QStringLiteral("%1 stands in for %2; %3 is not installed")
                                .arg(used.family(), family, installed)));
    }

    void everyTextFits_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("language");
        for (int program : {1, 2, 3})
            for (const char* language : {"en", "it", "fr", "es"})
                QTest::addRow("KovraPage_%d %s", program, language) << program << language;
    }
    void everyTextFits()
    {
        QFETCH(int, program);
        QFETCH(QString, language);
        ProgramFolder folder;
        const QString languageFile =
            QStringLiteral("languages/Lang_") + language + QStringLiteral(".txt");
        QFile::remove(folder.Path(languageFile));
        QVERIFY(QFile::copy(QStringLiteral(KOVRA_SOURCE_DIR "/") + languageFile,
                            folder.Path(languageFile)));
        SharedState state;
        auto window = StartWindow(state, Variant(program));
        QVERIFY(window);
        state.languageCode = language;
        window->commands().Option(OptionId::ReloadLanguage);
        QVERIFY(window->messages.isEmpty());
        const MessageTable& m = state.messages;
        View& view = window->view();
        view.ShowFrame(Frame::Table,
                       QStringLiteral("  ") + m.at(Msg::Table) + QStringLiteral("  "));
        view.ShowFrame(Frame::Input, QStringLiteral("  ") + m.at(Msg::MailAddress));
        view.ShowFrame(Frame::Input2, QStringLiteral("  ") + m.at(Msg::WebLink));
        view.ShowFrame(Frame::Info, QString());
        view.SetMessageText(m.at(Msg::SelectTextForLink));
        view.ShowFrame(Frame::Message, QStringLiteral("  ") + m.at(Msg::MessageCaption));
        view.SetCheckProblems({}, true);
        view.ShowFrame(Frame::Check, QStringLiteral("  ") + m.at(CheckUiEntry::Caption));
        QCoreApplication::processEvents();

        int measured = 0;
        QStringList faults = TextFaults(*window, measured);
        // At the narrowest the window may be (it widens itself to its minimum).
        window->resize(QSize(100, window->height()));
        QCoreApplication::processEvents();
        QVERIFY(window->OuterPlaceTwips().width < frmMain::MinimumOuterWidth + 30);
        for (const QString& fault : TextFaults(*window, measured))
            faults << QStringLiteral("narrowest: ") + fault;
        // The About box, while it is open.
        window->aboutInspector = [&](QDialog& about) {
            faults << TextFaults(about, measured);
            about.reject();
        };
        view.ShowAbout();
        QCOMPARE(window->aboutShown, 1);
        QVERIFY2(measured > 30, qPrintable(QString::number(measured)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // The table frame's captions, fields, drop-down and button each have a place of their own.
    void tableFrameControlsDoNotOverlap()
    {
        ProgramFolder folder;
        for (int program : {1, 2, 3}) {
            SharedState state;
            auto window = StartWindow(state, Variant(program));
            QVERIFY(window);
            const QWidget* frame = window->ui.frames.frameTable;
            const QList<QWidget*> children =
                frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            QVERIFY(children.size() >= 12);
            for (qsizetype i = 0; i < children.size(); ++i)
                for (qsizetype j = i + 1; j < children.size(); ++j)
                    QVERIFY2(
                        !children[i]->geometry().intersects(children[j]->geometry()),
                        qPrintable(QStringLiteral("KovraPage_%1: %2 and %3")
                                       .arg(program)
                                       .arg(children[i]->objectName(), children[j]->objectName())));
        }
    }
};

QTEST_MAIN(TestTextsFit)
#include "tst_texts_fit.moc"
