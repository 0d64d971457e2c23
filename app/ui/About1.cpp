/*
 * Builds the modal about box on a fixed twip layout, places it relative to the start screen, and
 * fills in the name, version and maker text. The dialog's event filter takes the mouse events of
 * the labels and pictures: it turns a left press and release into clicks on the two web links,
 * which go through the web seam, and turns right releases into the one-item Options popup. F9 on
 * OK asks for a code through the prompt seam and shows a credits message for the codes it
 * recognises. OK and the popup's item both accept the dialog.
 */
#include "About1.h"

#include "Pictures.h"

#include "common/Helpers.h"
#include "common/Twips.h"
#include "common/WebLinks.h"
#include "platform/pictures/StretchedPicture.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QUrl>

namespace {

// The maker, as the box and the code boxes name it. Ours to choose: a maker that does
// not exist at an address that does not either.
const QString Product = QStringLiteral("Kestrune");
// These texts feed both Label1 and the F9 credits message, so each change shows in both places.
const QString Version = QStringLiteral("Version 11.5");
const QString Maker = QStringLiteral("Kestrune Software");
const QString Author = QStringLiteral("the Kestrune development team");
const QString Street = QStringLiteral("417 Quillfeather Lane");
const QString Town = QStringLiteral("Alderbrook, WA 98999");
const QString Years = QStringLiteral("Windows Version: 2024 - 2026.");
const QString LastUpdate = QStringLiteral("Last Update: 11/30/2026");
const QString MakerSiteName = QStringLiteral("www.kestrune.example");

constexpr quint32 BoxBackground = 0xFFC0C0;
constexpr quint32 LinkBlue = 0xFF0000;

// The captions are all Times New Roman bold, differing only in size.
QFont timesBold(double points)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QLabel* newLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Scaled contents let the picture fill whatever rect ElasticRescaler gives the label; a null
// pixmap leaves the label blank.
QLabel* newPicture(QWidget* parent, const char* name, const QPixmap& pixmap)
{
    auto* label = new StretchedPicture(parent);
    label->setObjectName(QLatin1String(name));
    label->setScaledContents(true);
    label->setPixmap(pixmap);
    return label;
}

void setTextColor(QWidget* widget, quint32 value)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colorFromValue(value));
    widget->setPalette(palette);
}

} // namespace

About1::About1(const ProgramFolder& folder, const Seams& seams, QWidget* startScreen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_folder(folder), m_seams(seams), m_startScreen(startScreen)
{
    setObjectName(QStringLiteral("About1"));
    setModal(true);
    setWindowTitle(QStringLiteral("About Kestrune"));
    // The window's size is fixed from the design size in twips, and each child's rect below is in
    // the same twips.
    setFixedSize(twipsSizeToPixels(QSize(DesignWidth, DesignHeight)));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colorFromValue(BoxBackground));
    setPalette(palette);
    setAutoFillBackground(true);
    // Loaded once and shared by the link label, the emblem and OK.
    const QCursor hand = Pictures::handPointer(folder);

    SSPanel1 = new SSPanel(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    ElasticRescaler::place(SSPanel1, QRect(600, 240, 8175, 3960));

    // Created bottom to top: the panel's picture lies under everything on it.
    Image2 = newPicture(SSPanel1, "Image2", Pictures::load(folder, Pictures::AboutPanel));
    ElasticRescaler::place(Image2, QRect(90, 90, 7990, 3760));

    // Label1's text is set in Form_Load, once the layout exists.
    Label1 = newLabel(SSPanel1, "Label1");
    Label1->setFont(timesBold(15.75));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColor(Label1, 0);
    ElasticRescaler::place(Label1, QRect(840, 200, 6165, 2970));

    Label4 = newLabel(SSPanel1, "Label4");
    Label4->setText(QStringLiteral("Web Site:"));
    Label4->setFont(timesBold(14.25));
    ElasticRescaler::place(Label4, QRect(840, 3260, 1305, 420));

    Label5 = newLabel(SSPanel1, "Label5");
    Label5->setText(MakerSiteName);
    QFont link = timesBold(14.25);
    link.setUnderline(true);
    Label5->setFont(link);
    setTextColor(Label5, LinkBlue);
    Label5->setCursor(hand);
    ElasticRescaler::place(Label5, QRect(2090, 3260, 2835, 435));

    Image3 = newPicture(SSPanel1, "Image3", Pictures::load(folder, Pictures::AssociationEmblem));
    Image3->setFrameShape(QFrame::Box);
    Image3->setCursor(hand);
    Image3->setToolTip(WebLinks::ProfessionalAssociation);
    ElasticRescaler::place(Image3, QRect(5160, 1200, 2310, 915));

    Command1 = new SSCommand(QStringLiteral("OK"), SSPanel1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command1->setCursor(hand);
    ElasticRescaler::place(Command1, QRect(6000, 3160, 1845, 495));

    // Label2 is never shown, but it still gets the event filter below.
    Label2 = newLabel(this, "Label2");
    Label2->hide();

    Image1 = newPicture(this, "Image1", Pictures::load(folder, Pictures::AboutBand));
    ElasticRescaler::place(Image1, QRect(630, 4400, 8115, 1660));

    // The popup holds a single OK item, opened by OptionsPopup.
    mO = new QMenu(QStringLiteral("Opt"), this);
    mO->setObjectName(QStringLiteral("mO"));
    mOOK = mO->addAction(QStringLiteral("OK"));
    mOOK->setObjectName(QStringLiteral("mOOK"));

    // OK is the one control that takes the focus, so F9 always reaches it.
    setFocusPolicy(Qt::NoFocus);
    SSPanel1->setFocusPolicy(Qt::NoFocus);

    connect(Command1, &SSCommand::Click, this, &About1::Command1_Click);
    connect(mOOK, &QAction::triggered, this, &About1::mOOK_Click);
    // Right releases on the panel arrive in panel coordinates and are mapped to global before the
    // menu pops up.
    connect(SSPanel1, &SSPanel::MouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
                if (button == Qt::RightButton)
                    OptionsPopup(SSPanel1->mapToGlobal(pos));
            });
    connect(Command1, &SSCommand::MouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
                if (button == Qt::RightButton)
                    OptionsPopup(Command1->mapToGlobal(pos));
            });
    // The filter on OK only catches F9. The labels' filter handles their mouse clicks.
    Command1->installEventFilter(this);
    for (QLabel* label : {Image1, Image2, Image3, Label1, Label2, Label4, Label5})
        label->installEventFilter(this);

    // Running Form_Load here sets the position and text before the first show.
    Form_Load();
}

void About1::Form_Load()
{
    if (m_startScreen) {
        const QRect start = pixelRectToTwips(m_startScreen->geometry());
        // Centres the box on the start screen, then shifts it 60 twips right and 460 down. A start
        // screen at left 1000 with width 12000 gives 6000 + 1000 - 4672.5 + 60 = 2387.5 twips.
        const double left = start.width() / 2.0 + start.left() - DesignWidth / 2.0 + 60;
        const double top = start.height() / 2.0 + start.top() - DesignHeight / 2.0 + 460;
        move(twipsToPixels(left), twipsToPixels(top));
    }
    // Six lines, the third left empty to separate the version from the maker.
    Label1->setText(QStringList{Product, Version, QString(), Maker, Street, Town}.join(u'\n'));
}

void About1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Form_Activate runs on every show, not only the first.
    Form_Activate();
}

void About1::Form_Activate()
{
    BusyCursorOff();
    // Focus on OK is what routes F9 into the event filter.
    Command1->setFocus();
}

void About1::Command1_Click()
{
    accept();
}

void About1::mOOK_Click()
{
    accept();
}

void About1::Command1_KeyDown(int key)
{
    if (key != Qt::Key_F9)
        return;
    // A cancelled input gives no value, which becomes an empty code and returns without a message.
    const std::optional<QString> typed =
        m_seams.prompts->input(QStringLiteral("Code Box"), QStringLiteral("Enter Code Now"), QString());
    // Capitals only: blanks around a code make it another code.
    const QString code = typed.value_or(QString()).toUpper();
    QStringList lines;
    // Two codes give credits naming the author; a third names only the maker. Any other code
    // returns silently.
    if (code == QLatin1String("KELP") || code == QLatin1String("MARLIN")) {
        lines = {QStringLiteral("This Software was Written"),
                 QStringLiteral("by ") + Author + u',',
                 Maker + u',',
                 Street + u',',
                 Town + u'.',
                 Years,
                 Version,
                 LastUpdate};
    } else if (code == QLatin1String("GANTRYS")) {
        lines = {QStringLiteral("This Software was Written"),
                 QStringLiteral("by ") + Maker + u',',
                 Street + u',',
                 Town + u'.',
                 Years,
                 Version,
                 LastUpdate};
    } else {
        return;
    }
    m_seams.prompts->message({PromptIcon::Information, QStringLiteral("Software Information"),
                              lines.join(u'\n'), PromptButtons::Ok, 1});
}

void About1::Label5_Click()
{
    m_seams.web->open(QUrl(WebLinks::MakerHome));
}

void About1::Image3_Click()
{
    m_seams.web->open(QUrl(WebLinks::ProfessionalAssociation));
}

void About1::OptionsPopup(const QPoint& globalPos)
{
    mO->popup(globalPos);
}

void About1::mouseReleaseEvent(QMouseEvent* event)
{
    // Right releases on the dialog's own background open the same popup.
    if (event->button() == Qt::RightButton)
        OptionsPopup(event->globalPosition().toPoint());
    event->accept();
}

bool About1::eventFilter(QObject* watched, QEvent* event)
{
    // On OK only F9 is consumed; Enter, Space and every other key pass on to the button as usual.
    if (watched == Command1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F9) {
            Command1_KeyDown(key->key());
            return true;
        }
        return false;
    }
    // OK's mouse events go to the base class; its right click is handled by its MouseUp signal
    // instead.
    if (watched == Command1 || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);

    if (event->type() == QEvent::MouseButtonPress) {
        // Taken here, so that the release comes back to the same control.
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // A left press dragged off the control and released outside it does nothing.
        const bool inside = widget->rect().contains(mouse->position().toPoint());
        if (mouse->button() == Qt::RightButton) {
            // The emblem has no popup of its own.
            if (watched != Image3)
                OptionsPopup(mouse->globalPosition().toPoint());
        } else if (mouse->button() == Qt::LeftButton && inside) {
            if (watched == Label5)
                Label5_Click();
            else if (watched == Image3)
                Image3_Click();
        }
        // Every release is consumed, right or left, inside or not, so no label or picture reacts
        // on its own.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
