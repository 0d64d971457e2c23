// The worksheets and other documents: their buttons, the button-title editor and the
// templates. Titles, template choice and the question live in documents/.

#include "WorkArea1.h"

#include "app/ui/ControlHelpers.h"
#include "common/Helpers.h"
#include "documents/BoxDocuments.h"
#include "documents/DocumentTitles.h"
#include "documents/Templates.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using ControlHelpers::hasContent;

namespace {

constexpr quint32 Blue = 0xFF0000;
constexpr quint32 Black = 0;

void setFontFlags(QWidget* w, bool bold, std::optional<bool> underline = std::nullopt)
{
    QFont f = w->font();
    f.setBold(bold);
    if (underline)
        f.setUnderline(*underline);
    w->setFont(f);
}

QLabel* placedLabel(QWidget* parent, const QString& name, const QString& text, const QRect& twips)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    ElasticRescaler::place(l, twips);
    return l;
}

} // namespace

void WorkArea1::buildTitleEditor()
{
    QFont entryFont(QStringLiteral("Times New Roman"));
    entryFont.setPointSizeF(12);
    QFont headingFont(QStringLiteral("MS Sans Serif"));
    headingFont.setPointSizeF(9.75);
    headingFont.setBold(true);
    static const char* const columns[2] = {"Risk Analysis Area Button Titles",
                                           "Other Documents Area Button Titles"};
    for (int c = 0; c < 2; ++c) {
        const int left = 300 + 7400 * c;
        QLabel* heading = placedLabel(SSPanel4, QStringLiteral("LabelTitles_%1").arg(c),
                                      QString::fromLatin1(columns[c]), {left, 420, 7000, 300});
        heading->setFont(headingFont);
        heading->setAlignment(Qt::AlignCenter);
        static const char* const heads[3] = {"Button Number", "Current Title", "Change Title To:"};
        static const int headLeft[3] = {0, 1100, 4100};
        static const int headWidth[3] = {1000, 2900, 2900};
        // Two lines high: "Button Number" stands on two over its narrow column.
        for (int h = 0; h < 3; ++h) {
            QLabel* l =
                placedLabel(SSPanel4, QStringLiteral("LabelTitleHead_%1").arg(c * 3 + h),
                            QString::fromLatin1(heads[h]), {left + headLeft[h], 735, headWidth[h], 450});
            l->setAlignment(Qt::AlignCenter);
            l->setWordWrap(true);
        }
        for (int n = 0; n < 21; ++n) {
            const int k = c * 21 + n;
            const int top = 1200 + 380 * n;
            QLabel* number = placedLabel(SSPanel4, QStringLiteral("LabelTitleNumber_%1").arg(k),
                                         QString::number(n + 1), {left, top, 1000, 345});
            number->setAlignment(Qt::AlignCenter);
            Label13[k] = placedLabel(SSPanel4, QStringLiteral("Label13_%1").arg(k), QString(),
                                     {left + 1100, top, 2900, 345});
            Label13[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
            Label13[k]->setAlignment(Qt::AlignCenter);
            Text3[k] = new QLineEdit(SSPanel4);
            Text3[k]->setObjectName(QStringLiteral("Text3_%1").arg(k));
            ElasticRescaler::place(Text3[k], {left + 4100, top, 2900, 345});
            Text3[k]->setFont(entryFont);
            Text3[k]->setAlignment(Qt::AlignCenter);
            Text3[k]->setMaxLength(DocumentTitles::MaxLength);
            const QString which = c == 0 ? QStringLiteral("Risk analysis button %1").arg(n + 1)
                                         : QStringLiteral("Other documents button %1").arg(n + 1);
            Text3[k]->setAccessibleName(which + QStringLiteral(", change title to"));
            Label13[k]->setAccessibleName(which + QStringLiteral(", current title"));
        }
    }
    // Made after the rest of the window, the boxes still follow the editor's buttons in
    // the tab order.
    QWidget* previous = SSCommand21[1];
    for (QLineEdit* box : Text3) {
        QWidget::setTabOrder(previous, box);
        previous = box;
    }
}

void WorkArea1::connectWorksheetHandlers()
{
    for (int k = 0; k < int(SSCommand12.size()); ++k)
        connect(SSCommand12[k], &SSCommand::Click, this, [this, k] { SSCommand12_Click(k); });
    connect(mORATitle, &QAction::triggered, this, &WorkArea1::mORATitle_Click);
    for (int i = 0; i < 2; ++i)
        connect(SSCommand21[i], &SSCommand::Click, this, [this, i] { SSCommand21_Click(i); });
    connect(SSCommand2, &SSCommand::Click, this, &WorkArea1::SSCommand2_Click);
}

void WorkArea1::SSCommand12_Click(int index)
{
    const int k = index;
    // 1
    if (k < 0 || k >= int(SSCommand12.size()) || k == m_state.LastDocButton)
        return;
    BusyCursorOn();
    // 2: the marks still name the document on show, so Yes saves that one; a save that
    // fails keeps the user there.
    if (!AskSave()) {
        BusyCursorOff();
        return;
    }
    m_state.LastDocButton = k;
    // 3, 4
    m_state.ItemIndex = k;
    Combo1->setEditText(SSCommand12[k]->font().underline() ? m_state.StatusList.value(48 + k) : QString());
    if (Label9->isHidden()) {
        setFontFlags(Label9, false);
        Label9->show();
    }
    SSCommand22->setVisible(m_state.CurrentArea == 7);
    if (Combo1->isHidden())
        Combo1->show();
    // 5
    for (SSCommand* button : SSCommand12) {
        button->setForeColor(Black);
        setFontFlags(button, false);
        button->setButtonStyle(SSCommand::UnselectedStyle);
    }
    SSCommand12[k]->setButtonStyle(SSCommand::SelectedStyle);
    SSCommand12[k]->setForeColor(Blue);
    setFontFlags(SSCommand12[k], true);
    letPendingEventsRun();
    // 6, 7
    emptyDocumentBox();
    m_state.DirtyFlag = 0;
    setWindowTitle(m_state.AreaCaption + QStringLiteral(" - ") + SSCommand12[k]->toolTip());
    m_state.DocTitle = SSCommand12[k]->toolTip();
    // 8
    m_state.ArchiveKind = 2;
    mOArchive->setEnabled(true);
    // 9
    probeDocumentButtons();
    m_state.DirtyFlag = 0;
    // 10, 11
    if (!SSCommand2->isEnabled()) {
        SSCommand2->setEnabled(true);
        enableDocumentCommands();
    }
    if (m_state.CurrentArea == 13)
        SSCommand2->hide();
    // 12
    m_state.WorksheetIndex = k;
    m_state.DocFileName = BoxDocuments::worksheetFile(k);
    Rtext3->setLocked(false);
    loadDocumentBox();
    m_state.DirtyFlag = 0;
    // 13
    SSCommand12[k]->setFocus();
    letPendingEventsRun();
    BusyCursorOff();
}

void WorkArea1::probeDocumentButtons()
{
    // Each document is judged on its own. Only as much of a file is read as it takes to
    // find its first text, so large documents cost no more than small ones.
    for (int k = 0; k < int(SSCommand12.size()); ++k) {
        QFont f = SSCommand12[k]->font();
        f.setUnderline(RichTextBox::fileHasText(m_folder, BoxDocuments::worksheetFile(k)));
        SSCommand12[k]->setFont(f);
    }
    // The scratch box is left empty, as a probe through it would leave it.
    RText1[0]->setText(QString());
}

void WorkArea1::mORATitle_Click()
{
    if (SSPanel80 && SSPanel80->isVisible()) {
        QApplication::beep();
        return;
    }
    if (!Text3[0])
        buildTitleEditor();
    for (int k = 0; k < int(SSCommand12.size()); ++k)
        Label13[k]->setText(SSCommand12[k]->caption());
    SSPanel4->show();
    SSPanel4->raise();
    Text3[0]->setFocus();
}

void WorkArea1::SSCommand21_Click(int index)
{
    // 1: the titles are stored whole or not at all; a failure keeps the editor open with
    // what was typed, so nothing is lost.
    if (index == 0) {
        if (!Text3[0])
            buildTitleEditor();
        QStringList typed;
        for (QLineEdit* box : Text3)
            typed.append(box->text());
        const WriteResult stored = DocumentTitles::store(m_folder, typed);
        if (!stored.ok()) {
            m_seams.prompts->error(QStringLiteral("Risk Analysis Worksheet and Other Documents Button Name"),
                                   stored.message());
            return;
        }
        for (int k = 0; k < int(SSCommand12.size()); ++k) {
            if (typed[k].isEmpty())
                continue;
            SSCommand12[k]->setCaption(DocumentTitles::caption(typed[k]));
            SSCommand12[k]->setToolTip(DocumentTitles::caption(typed[k]));
        }
    }
    // 2, 3
    const int w = qBound(0, m_state.WorksheetIndex, int(SSCommand12.size()) - 1);
    setWindowTitle(m_state.AreaCaption + QStringLiteral(" - ") + SSCommand12[w]->toolTip());
    SSPanel4->hide();
    // 4: the worksheet area is entered afresh, titles read back and documents probed.
    if (index == 0) {
        SSCommand11_Click(0);
        m_state.ArchiveKind = 0;
        mOArchive->setEnabled(false);
        SSCommand11_Click(7);
    }
}

void WorkArea1::SSCommand2_Click()
{
    const int a = m_state.CurrentArea;
    const std::optional<Templates::Choice> choice =
        Templates::forDocument(a, m_state.SpecNumber, m_state.WorksheetIndex);
    if (!choice)
        return;
    // Only an open worksheet has a file to start; before its button is pressed the
    // box belongs to none.
    if (choice->worksheet && m_state.BoxDocument.compare(choice->probeFile, Qt::CaseInsensitive) != 0)
        return;
    // The template would replace what is typed on show, so this is a way out of it like
    // any other: asked about first. A Yes saves it, and the question below then finds the
    // file just written; a save that fails keeps the user on the typing.
    if (!AskSave())
        return;
    RichTextBox* probe = RText1[0];
    Templates::Probe found;
    if (!choice->probeFile.isEmpty()) {
        probe->setText(QString());
        found.exists = m_folder.exists(choice->probeFile);
        found.loaded = found.exists && probe->loadFile(m_folder, choice->probeFile);
        found.content = found.loaded && hasContent(probe);
    }
    bool insert = true;
    if (Templates::mustAsk(*choice, found)) {
        const int w = qBound(0, m_state.WorksheetIndex, int(SSCommand12.size()) - 1);
        insert = m_seams.prompts->message(Templates::question(*choice, a, SSCommand12[w]->toolTip())) ==
                 PromptAnswer::Yes;
    }
    // A missing template leaves the box as it was. The document keeps its own file:
    // the save writes there, never to the template.
    const bool replaced = insert && Rtext3->loadFile(m_folder, choice->templateFile).ok();
    // The scratch box is a reference buffer too: no probed document may stay in it.
    probe->setText(QString());
    // Typing let go by a No that is still on show after all (the template declined or
    // missing) is unsaved again, so the next way out asks about it.
    if (!replaced)
        keepTypingLetGo();
    // No and Cancel leave the worksheet as it was, and with it whether it has changes to
    // save.
    if (choice->worksheet) {
        Rtext3->setLocked(false);
        if (insert)
            m_state.DirtyFlag = 1;
    }
}
