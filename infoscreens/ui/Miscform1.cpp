/*
 * Builds the Miscellaneous screen on the shared info-screen frame and switches its document panel
 * between a rich-text reader and a page of web links. The constructor adds the links page, a
 * hidden measuring label, four hidden Options items and the handlers. SSCommand11_Click shows one
 * topic at a time: it hides everything topic-specific, resizes the reader box, sets the caption,
 * then either shows the links page or loads the topic's document. Topics marked copyAndPrint also
 * get the SSCommand2 buttons, the Options items and a box width measured from Misc57.Fl1. Printing
 * writes margins into the shared Hinfo1 record before rendering into SSPanel80.
 */
#include "Miscform1.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "infoscreens/ReadingBox.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfClipboard.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "platform/threed/ThreedSupport.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include <cmath>

namespace {

QFont timesBold(double points)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// Rounds to the nearest whole twip, halves away from zero. For example, 0.98 × 9600 = 9408 stays
// 9408, and 0.9 × 9601 = 8640.9 becomes 8641.
int rounded(double twips)
{
    return int(std::lround(twips));
}

// The document panel as designed, and the web-links page on it.
const QRect PanelTwips(0, 780, 15000, 9600);
// The page's foot sits 9600 − 105 − 9330 = 165 twips above the panel's foot; fitPageToPanel keeps
// that gap when the panel shrinks.
const QRect PageTwips(195, 105, 14625, 9330);

} // namespace

Miscform1::Miscform1(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation)
    : InfoScreenFrame(folder, seams, navigation,
                      {QStringLiteral("Miscform1"),
                       QStringLiteral("Miscellaneous"),
                       3,
                       PanelTwips,
                       -1,
                       0,
                       QStringLiteral("&Options"),
                       {QStringLiteral("&HITECH Information"), 5},
                       QStringLiteral("&Utilities"),
                       true,
                       InfoTopics::miscellaneous(),
                       QStringLiteral("Miscellaneous - ")})
{
    // The web-links page, over the document panel.
    Label1 = new QLabel(QStringLiteral("HIPAA Web Links"), SSPanel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameShape(QFrame::Box);
    Label1->setAutoFillBackground(true);
    // The page label fills its background with the palette's Base colour, so it stands out from
    // the panel as a page, with blue title text.
    QPalette page = Label1->palette();
    page.setColor(QPalette::Window, page.color(QPalette::Base));
    page.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label1->setPalette(page);
    Label1->setFont(timesBold(18));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Placed in design twips, so the rescaler moves and scales it with the window; it stays hidden
    // until the links topic is chosen.
    ElasticRescaler::place(Label1, PageTwips);
    Label1->hide();

    Label3 = new QLabel(
        QStringLiteral("The following websites contain additional HIPAA information that may be of "
                       "use to you.  If your internet provider is running in the background, just "
                       "click on the link and you will be taken to that site."),
        SSPanel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(timesBold(14.25));
    Label3->setWordWrap(true);
    ElasticRescaler::place(Label3, {1410, 1080, 12510, 1290});
    Label3->hide();

    QFont link = timesBold(15.75);
    link.setUnderline(true);
    // Each entry's index picks its slot in Label4; unlisted indexes leave their slots null, and
    // every loop over Label4 skips nulls.
    for (const InfoTopics::Link& l : InfoTopics::webLinks()) {
        // A flat button that looks like a link: it takes the focus and is pressed from
        // the keyboard and by assistive tools like any button.
        auto* label = new QPushButton(l.caption, SSPanel1);
        label->setObjectName(QStringLiteral("Label4_%1").arg(l.index));
        label->setFlat(true);
        label->setFont(link);
        label->setStyleSheet(QStringLiteral("QPushButton { color: rgb(0, 0, 255); border: none; padding: 0; "
                                            "background: transparent; text-align: left; }"));
        label->setToolTip(l.toolTip);
        label->setAccessibleName(Threed::spokenName(l.caption));
        label->setCursor(Qt::PointingHandCursor);
        // The button's natural pixel size, converted to twips, becomes its design size, so its
        // width follows its caption and font.
        const QSize size = pixelSizeToTwips(label->sizeHint());
        ElasticRescaler::place(label, {4995, l.top, size.width(), size.height()});
        label->hide();
        // Mouse presses and releases on the button are consumed by linkLabelMouse. The clicked
        // connection below therefore fires from keyboard or assistive activation, and a mouse
        // click reaches Label4_Click through the release handler instead.
        label->installEventFilter(this);
        const int index = l.index;
        connect(label, &QPushButton::clicked, this, [this, index] { Label4_Click(index); });
        Label4[index] = label;
    }

    // Never shown; it only carries the 9.75-point font that sizeBoxByWorksheet measures the
    // worksheet's lines with.
    Label6 = new QLabel(SSPanel1);
    Label6->setObjectName(QStringLiteral("Label6"));
    QFont measure(QStringLiteral("Times New Roman"));
    measure.setPointSizeF(9.75);
    Label6->setFont(measure);
    Label6->hide();

    // The document's commands, shown for the worksheet and the samples.
    mO1 = mO->addSeparator();
    mO1->setObjectName(QStringLiteral("mO1"));
    mOClip = mO->addAction(QStringLiteral("&Copy to Clickboard"));
    mOClip->setObjectName(QStringLiteral("mOClip"));
    mO2 = mO->addSeparator();
    mO2->setObjectName(QStringLiteral("mO2"));
    mOPrint = mO->addAction(QStringLiteral("&Print Options"));
    mOPrint->setObjectName(QStringLiteral("mOPrint"));
    for (QAction* item : {mO1, mOClip, mO2, mOPrint})
        item->setVisible(false);
    connect(mOClip, &QAction::triggered, this, &Miscform1::mOClip_Click);
    connect(mOPrint, &QAction::triggered, this, &Miscform1::mOPrint_Click);

    buildHelpMenu({{QStringLiteral("mHI"), QStringLiteral("&Program Overview"), 1000},
                   {QStringLiteral("mHScreen"), QStringLiteral("&Miscellaneous"), 3014},
                   {QStringLiteral("mHPrint"), QStringLiteral("&Print"), 1014}});

    // Each command button passes its own index, so SSCommand2_Click can tell copy (0) from print
    // options. The Options popup is offered over each button and over the links page.
    for (int i = 0; i < SSCommand2.size(); ++i) {
        connect(SSCommand2[i], &SSCommand::Click, this, [this, i] { SSCommand2_Click(i); });
        popUpOptionsOver(SSCommand2[i]);
    }
    popUpOptionsOver(Label1);
    // The panel is raised over the page when it shows.
    SSPanel80->raise();
}

// Escape backs out one layer. While the print panel shows and its size toggle reads "Normal", the
// toggle is pressed. Otherwise an open print panel gets its SSCommand80[2] pressed. With no panel,
// tab 4 is pressed.
void Miscform1::escapeKey()
{
    if (printPanelShown() && SSPanel80->SSCommand1->caption() == QLatin1String("Normal")) {
        SSPanel80->SSCommand1->setValue(true);
        return;
    }
    if (printPanelShown()) {
        SSPanel80->SSCommand80[2]->setValue(true);
        return;
    }
    pressTab(4);
}

// Out-of-range indexes are ignored. The topic index is stored in ShownTopic before anything is
// hidden or loaded.
void Miscform1::SSCommand11_Click(int index)
{
    if (index < 0 || index >= SSCommand11.size())
        return;
    const InfoTopics::Topic& t = topic(index);
    ShownTopic = index;
    // Unmarks every topic before the new one is marked, so only one stays marked.
    markTopics(-1);
    for (QPushButton* label : Label4) {
        if (label)
            label->hide();
    }
    for (SSCommand* button : SSCommand2)
        button->hide();
    markTopics(index);
    RText1->show();
    Label1->hide();
    Label3->hide();
    // The reader's edit menu is offered only on topics that can be copied and printed.
    RText1->setEditContextMenu(t.copyAndPrint);
    // The panel is fitted first, because fitPageToPanel reads the panel's current height.
    fitPanelToWindow();
    fitPageToPanel();

    // Copy-and-print topics take a measured width and 90% of the panel's height. Other topics fill
    // 98% each way, so a 15000 × 9600 panel gives 14700 × 9408. Either box is then centred
    // horizontally.
    const QRect panel = ElasticRescaler::currentTwips(SSPanel1);
    QRect box = ElasticRescaler::currentTwips(RText1);
    if (t.copyAndPrint) {
        sizeBoxByWorksheet(box, panel);
    } else {
        box.setWidth(rounded(0.98 * panel.width()));
        box.setHeight(rounded(0.98 * panel.height()));
    }
    box.moveLeft(ReadingBox::centredLeft(box.width(), panel.width()));
    ElasticRescaler::setCurrentTwips(RText1, box);
    letPendingEventsRun();
    // The caption names the topic before its document loads, so that a document that
    // cannot be read is reported under the topic it belongs to.
    setWindowTitle(design().captionPrefix + SSCommand11[index]->caption());

    // The links page replaces the reader; the copy/print buttons stay hidden from the reset above.
    if (index == InfoTopics::WebLinksPage) {
        RText1->hide();
        Label1->show();
        Label3->show();
        for (QPushButton* label : Label4) {
            if (label)
                label->show();
        }
    } else {
        if (t.copyAndPrint) {
            for (SSCommand* button : SSCommand2)
                button->show();
        }
        loadDocument(t.document);
        letPendingEventsRun();
    }

    // The Options items follow the topic. Moving to a topic without printing also presses
    // SSPanel80's SSCommand80[2] if the print panel is up.
    for (QAction* item : {mO1, mOClip, mO2, mOPrint})
        item->setVisible(t.copyAndPrint);
    if (!t.copyAndPrint && printPanelShown())
        SSPanel80->SSCommand80[2]->setValue(true);
}

// Shortens the page (Label1) when its foot would pass the panel's current height minus the
// 165-twip gap. Example: with the panel at 9000 and the page at top 105, height 9330, lowest is
// 8835 and the height becomes 8730. A page that already fits is left alone, and only its height
// changes.
void Miscform1::fitPageToPanel()
{
    // In a window with no frame of its own the page scales further than the panel's
    // share of the window grows, and its bottom border would be cut off by the panel.
    const int gap = PanelTwips.height() - PageTwips.top() - PageTwips.height();
    const int lowest = ElasticRescaler::currentTwips(SSPanel1).height() - gap;
    QRect page = ElasticRescaler::currentTwips(Label1);
    if (page.top() + page.height() > lowest) {
        page.setHeight(lowest - page.top());
        ElasticRescaler::setCurrentTwips(Label1, page);
    }
}

// Loads Misc57.Fl1 into the reader only to take its plain text, which goes to Label6. The box
// height becomes 90% of the panel's height. The width comes from ReadingBox::width, given the
// widest line in Label6's font, 1.21 and the panel's width. A file that fails to load leaves the
// measured text empty. The reader is emptied before and after, so the topic's own document loads
// into a clear box.
void Miscform1::sizeBoxByWorksheet(QRect& box, const QRect& panel)
{
    RText1->setText(QString());
    Label6->clear();
    QString measured;
    if (RText1->loadFile(m_folder, u"Misc57.Fl1"))
        measured = RText1->text();
    Label6->setText(measured);
    box.setHeight(rounded(0.9 * panel.height()));
    box.setWidth(
        ReadingBox::width(ReadingBox::widestLineTwips(measured, Label6->font()), 1.21, panel.width()));
    RText1->setText(QString());
    letPendingEventsRun();
}

// Opens the address of the link whose index matches; without a web seam nothing happens.
void Miscform1::Label4_Click(int index)
{
    for (const InfoTopics::Link& l : InfoTopics::webLinks()) {
        // The result is not examined: the page stays as it is either way.
        if (l.index == index && m_seams.web)
            m_seams.web->open(QUrl(l.address));
    }
}

// Events on a link button go to linkLabelMouse first and fall through to the frame's filter only
// if it does not consume them. Events on every other watched object go straight to the frame's
// filter.
bool Miscform1::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < int(Label4.size()); ++i) {
        if (Label4[i] && watched == Label4[i])
            return linkLabelMouse(i, event) || InfoScreenFrame::eventFilter(watched, event);
    }
    return InfoScreenFrame::eventFilter(watched, event);
}

// A press or double-click stores the button's top and moves it down 45 twips, so a top of 3000
// becomes 3045 while held. The release puts it back at the stored top. Both are consumed; every
// other event type is passed on.
bool Miscform1::linkLabelMouse(int index, QEvent* event)
{
    QPushButton* label = Label4[index];
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        QRect place = ElasticRescaler::currentTwips(label);
        LabelPressTop = place.top();
        place.moveTop(place.top() + 45);
        ElasticRescaler::setCurrentTwips(label, place);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The release is tested against the button at its restored place, by mapping the global
        // point into it, so a release dragged off the button opens nothing.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QRect place = ElasticRescaler::currentTwips(label);
        place.moveTop(LabelPressTop);
        ElasticRescaler::setCurrentTwips(label, place);
        // Only the left button clicks; no button pops up a menu here.
        if (mouse->button() == Qt::LeftButton &&
            label->rect().contains(label->mapFromGlobal(mouse->globalPosition().toPoint())))
            Label4_Click(index);
        return true;
    }
    default:
        return false;
    }
}

// Button 0 copies. Any other button opens print options with a top margin of 260, against the 100
// used from the Options menu.
void Miscform1::SSCommand2_Click(int index)
{
    if (index == 0)
        mOClip_Click();
    else
        openPrintOptions(260);
}

// Copies the reader as rich text through CopyRtfToClipboard; nothing is copied when no prompts
// seam is set.
void Miscform1::mOClip_Click()
{
    // Also while the print options are open: the copy is of the document, not the preview.
    if (m_seams.prompts)
        CopyRtfToClipboard(*RText1, *m_seams.prompts, clipboard());
}

// With the print panel already up, its SSCommand80[4] is pressed instead of reopening it;
// otherwise the panel opens with a top margin of 100.
void Miscform1::mOPrint_Click()
{
    if (printPanelShown())
        SSPanel80->SSCommand80[4]->setValue(true);
    else
        openPrintOptions(100);
}

// Left 200, right 100 and bottom 100 are fixed; only the top varies with the caller. The margins
// are stored before RenderPreview runs, and the panel is shown and raised over the page only after
// pending events have run.
void Miscform1::openPrintOptions(float top)
{
    Hinfo1& hinfo = HINFO1();
    hinfo.PrintMarginLeft = 200;
    hinfo.PrintMarginRight = 100;
    hinfo.PrintMarginTop = top;
    hinfo.PrintMarginBottom = 100;
    SSPanel80->RenderPreview();
    letPendingEventsRun();
    SSPanel80->show();
    SSPanel80->raise();
}
