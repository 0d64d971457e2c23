// The three reference views of the document panel ("Implementation specification",
// "References in Rule", "Additional Information") and their hidden buffers. What the
// views hold and how they are built is standards/ReferenceViews; this file wires the
// options and the boxes to it.

#include "WorkArea1.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "standards/ReferenceViews.h"

#include <QAction>

using ReferenceTexts::View;

namespace {

// The Action Area's boxes as the builders reach them.
class ActionAreaReferences : public ReferenceSurface
{
public:
    ActionAreaReferences(WorkArea1& area, const ProgramFolder& folder) : m_area(area), m_folder(folder) {}

    QTextDocument& buffer(View view) override { return *box(view)->document(); }
    bool optionOn(View view) const override { return option(view)->value(); }
    void showBuffer(View view) override { m_area.Rtext3->setTextRTF(box(view)->textRTF()); }
    void loadIntoBox(const QString& file) override { m_area.Rtext3->loadFile(m_folder, file); }
    void loadIntoBuffer(View view, const QString& file) override { box(view)->loadFile(m_folder, file); }
    void letPendingEventsRun() override { ::letPendingEventsRun(); }

private:
    RichTextBox* box(View view) const { return m_area.RText1[std::size_t(view)]; }
    SSOption* option(View view) const
    {
        switch (view) {
        case View::ImplementationSpecification:
            return m_area.SSOption6;
        case View::ReferencesInRule:
            return m_area.SSOption2;
        case View::AdditionalInformation:
            break;
        }
        return m_area.SSOption7;
    }

    WorkArea1& m_area;
    const ProgramFolder& m_folder;
};

} // namespace

void WorkArea1::connectReferenceHandlers()
{
    connect(SSOption6, &SSOption::Click, this, &WorkArea1::SSOption6_Click);
    connect(SSOption2, &SSOption::Click, this, &WorkArea1::SSOption2_Click);
    connect(SSOption7, &SSOption::Click, this, &WorkArea1::SSOption7_Click);
}

void WorkArea1::SSOption6_Click()
{
    showReferenceView(int(View::ImplementationSpecification));
}

void WorkArea1::SSOption2_Click()
{
    showReferenceView(int(View::ReferencesInRule));
}

void WorkArea1::SSOption7_Click()
{
    showReferenceView(int(View::AdditionalInformation));
}

void WorkArea1::showReferenceView(int part)
{
    SSOption* own = part == 0 ? SSOption6 : part == 1 ? SSOption2 : SSOption7;
    // 1: a save that fails keeps the user on the document.
    if (!leaveDocumentForView()) {
        own->setValue(false);
        return;
    }
    // 2 to 7
    SSCommand2->setEnabled(false);
    m_state.DocKind = 0;
    m_state.DirtyFlag = 0;
    m_state.ArchiveKind = 0;
    mOArchive->setEnabled(false);
    Rtext3->setLocked(true);
    for (SSOption* document : {SSOption3, SSOption4, SSOption5})
        document->setValue(false);
    SSCommand5->setEnabled(true);
    mOPrint->setEnabled(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{SSCommand6, SSCommand8, SSCommand9, SSCommand10, SSFrame4})
        w->setEnabled(false);
    for (QAction* item : {mOSave, mOFont, mOThes, mOSpell})
        item->setEnabled(false);
    // 8, 9: the box's font is the print font and the font the text is built in.
    const QFont font = Rtext3->font();
    takePrintFont(font);
    RichTextBox* buffer = RText1[std::size_t(part)];
    QFont bufferFont = buffer->font();
    bufferFont.setFamily(font.family());
    bufferFont.setPointSizeF(font.pointSizeF());
    bufferFont.setBold(font.bold());
    bufferFont.setItalic(font.italic());
    bufferFont.setUnderline(font.underline());
    bufferFont.setStrikeOut(font.strikeOut());
    buffer->setFont(bufferFont);
    // 10 to 12
    emptyDocumentBox();
    ClearRefBuffers();
    m_state.ComposeForPrint = 0;
    buildReference(part);
    // 13
    m_state.DirtyFlag = 0;
    letPendingEventsRun();
}

void WorkArea1::ClearRefBuffers()
{
    for (std::size_t i = 0; i < 3; ++i)
        RText1[i]->setText(QString());
    // A counted loop, and counted loops count on ScratchNumber: it is left past the end,
    // which also ends a load step's -899 marker.
    HINFO1().ScratchNumber = 3;
}

void WorkArea1::buildReference(int part)
{
    ActionAreaReferences surface(*this, m_folder);
    ReferenceViews::build(View(part), m_state, surface);
}

void WorkArea1::BuildImplSpecText()
{
    buildReference(int(View::ImplementationSpecification));
}

void WorkArea1::BuildRuleRefsText()
{
    buildReference(int(View::ReferencesInRule));
}

void WorkArea1::BuildAddlInfoText()
{
    buildReference(int(View::AdditionalInformation));
}

void WorkArea1::fillReferenceBuffersForPrint()
{
    ActionAreaReferences surface(*this, m_folder);
    ReferenceViews::fillBuffersForPrint(m_state, surface);
}
