// The security standards on the Action Area: the entry button rows of areas 2
// to 6 and the selection of an entry, the status box, and the standards matrix of area 0.

#include "WorkArea1.h"

#include "app/ui/ControlHelpers.h"
#include "common/Helpers.h"
#include "platform/grid/VSFlexGrid.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "standards/ComplianceStatus.h"
#include "standards/SpecTable.h"
#include "standards/StandardsMatrix.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

using ControlHelpers::setBold;

namespace {

constexpr quint32 Blue = 0xFF0000;
constexpr quint32 Black = 0;

// The selector mark: flat, blue and bold for the current button, raised, black and plain
// for the rest.
void markSelected(SSCommand* button, bool selected)
{
    setBold(button, selected);
    button->setForeColor(selected ? Blue : Black);
    button->setButtonStyle(selected ? SSCommand::SelectedStyle : SSCommand::UnselectedStyle);
}

template <std::size_t N> QList<SSCommand*> listOf(const std::array<SSCommand*, N>& row)
{
    return QList<SSCommand*>(row.begin(), row.end());
}

} // namespace

// ---- The specification rows

void WorkArea1::buildSpecificationRows()
{
    QFont buttonFont(SpecTable::ButtonFontName);
    buttonFont.setPointSizeF(9.75);
    for (const SpecGroup& group : SpecTable::groups()) {
        const int row = group.AreaIndex - 2;
        SSFrame* frame = SSFrame5[row];
        QList<SSCommand*> buttons;
        const QList<QRect> places = SpecTable::buttonPlaces(group);
        for (int index = 0; index < places.size(); ++index) {
            const SpecEntry* entry = SpecTable::entry(group.SpecGroupBase + index);
            auto* button = new SSCommand(entry ? entry->caption : QString(), frame);
            button->setObjectName(QStringLiteral("%1_%2").arg(group.buttonRow).arg(index));
            ElasticRescaler::place(button, places[index]);
            button->setFont(buttonFont);
            button->setToolTip(entry ? entry->fullName : QString());
            button->setButtonStyle(SSCommand::UnselectedStyle);
            buttons.append(button);
        }
        auto fill = [&buttons](auto& array) {
            for (std::size_t i = 0; i < array.size() && i < std::size_t(buttons.size()); ++i)
                array[i] = buttons[qsizetype(i)];
        };
        switch (group.AreaIndex) {
        case 2:
            fill(SSCommand14);
            break;
        case 3:
            fill(SSCommand17);
            break;
        case 4:
            fill(SSCommand16);
            break;
        case 5:
            fill(SSCommand15);
            break;
        case 6:
            fill(SSCommand13);
            break;
        default:
            break;
        }
    }
    for (int i = 0; i < int(SSCommand14.size()); ++i)
        connect(SSCommand14[i], &SSCommand::Click, this, [this, i] { SSCommand14_Click(i); });
    for (int i = 0; i < int(SSCommand17.size()); ++i)
        connect(SSCommand17[i], &SSCommand::Click, this, [this, i] { SSCommand17_Click(i); });
    for (int i = 0; i < int(SSCommand16.size()); ++i)
        connect(SSCommand16[i], &SSCommand::Click, this, [this, i] { SSCommand16_Click(i); });
    for (int i = 0; i < int(SSCommand15.size()); ++i)
        connect(SSCommand15[i], &SSCommand::Click, this, [this, i] { SSCommand15_Click(i); });
    for (int i = 0; i < int(SSCommand13.size()); ++i)
        connect(SSCommand13[i], &SSCommand::Click, this, [this, i] { SSCommand13_Click(i); });

    connect(Combo1, &QComboBox::activated, this, &WorkArea1::Combo1_Click);
    // The box tells of its list only through the list's own window.
    m_statusPopup = Combo1->view()->window();
    m_statusPopup->installEventFilter(this);
    connect(SSCommand22, &SSCommand::Click, this,
            [this] { ComplianceStatus::showComplianceStatusTerms(*m_seams.prompts); });
}

QList<SSCommand*> WorkArea1::specButtons(int area) const
{
    switch (area) {
    case 2:
        return listOf(SSCommand14);
    case 3:
        return listOf(SSCommand17);
    case 4:
        return listOf(SSCommand16);
    case 5:
        return listOf(SSCommand15);
    case 6:
        return listOf(SSCommand13);
    default:
        return {};
    }
}

void WorkArea1::SSCommand14_Click(int index)
{
    selectSpecification(2, index);
}

void WorkArea1::SSCommand17_Click(int index)
{
    selectSpecification(3, index);
}

void WorkArea1::SSCommand16_Click(int index)
{
    selectSpecification(4, index);
}

void WorkArea1::SSCommand15_Click(int index)
{
    selectSpecification(5, index);
}

void WorkArea1::SSCommand13_Click(int index)
{
    selectSpecification(6, index);
}

void WorkArea1::selectSpecification(int area, int index)
{
    const SpecGroup* group = SpecTable::groupOfArea(area);
    const QList<SSCommand*> row = specButtons(area);
    if (!group || index < 0 || index >= row.size())
        return;
    const int specNumber = group->SpecGroupBase + index;
    const SpecEntry* entry = SpecTable::entry(specNumber);
    if (!entry)
        return;

    // 1, 2
    for (SSCommand* button : row)
        markSelected(button, false);
    for (RichTextBox* buffer : RText1) {
        if (buffer)
            buffer->setText(QString());
    }
    markSelected(row[index], true);

    // 3: ItemIndex and SpecNumber still name the entry being left, so a Yes saves its
    // document. A save that fails keeps the user on it, marked as before.
    if (!AskSave()) {
        markSelected(row[index], false);
        if (m_state.CurrentArea == area && m_state.ItemIndex >= 0 && m_state.ItemIndex < row.size())
            markSelected(row[m_state.ItemIndex], true);
        return;
    }

    // 4, 5
    m_state.DirtyFlag = 0;
    emptyDocumentBox();
    m_state.ItemIndex = index;
    m_state.SpecNumber = specNumber;

    // 6: an overview has no implementation specification of its own.
    SSOption6->setEnabled(!entry->overview);
    if (entry->overview && area == 6) {
        m_state.ArchiveKind = 0;
        mOArchive->setEnabled(false);
    }

    // 7: the view that is on is rebuilt for the new entry, even one that step 6 disabled.
    for (SSOption* option : {SSOption2, SSOption3, SSOption4, SSOption5, SSOption6, SSOption7}) {
        if (option->value())
            option->setValue(true);
    }

    // 8: showing the stored status stores nothing.
    Combo1->setEditText(m_state.StatusList.value(ComplianceStatus::statusRecordOfSpec(specNumber)));

    // 9
    if (m_state.CurrentArea < 7)
        setWindowTitle(m_state.AreaCaption + QStringLiteral(" - ") + row[index]->toolTip());

    // 10
    if (!entry->overview)
        m_state.DocTitle = row[index]->toolTip();
    const SpecLabels labels = SpecTable::labels(specNumber);
    Label5->setText(labels.standard);
    Label6->setText(labels.section);
    Label7->setText(labels.specification);

    // 11
    m_state.DirtyFlag = 0;
    lockBoxWithoutDocument();
}

// ---- The status box

void WorkArea1::Combo1_Click(int item)
{
    if (item < 0 || item >= Combo1->count())
        return;
    const ComplianceStatus::StatusPick pick =
        ComplianceStatus::storePick(m_folder, m_state, Combo1->itemText(item));
    // A pick that could not be stored gives way to the status the file still holds.
    Combo1->setEditText(pick.shown);
    letPendingEventsRun();
    if (pick.stored())
        Combo1->lineEdit()->setReadOnly(true);
    ComplianceStatus::reportPick(*m_seams.prompts, pick);
    BusyCursorOff();
}

void WorkArea1::Combo1_DropDown()
{
    Combo1->lineEdit()->setReadOnly(false);
}

void WorkArea1::Combo1_CloseUp()
{
    // Typing into the box would show a status that is never stored: the box locks again
    // whether or not a pick was made, and a pick that follows stores as ever.
    Combo1->lineEdit()->setReadOnly(true);
}

// ---- The standards matrix

void WorkArea1::SSCommand18_Click(int index)
{
    if (index < 0 || index >= int(SSCommand18.size()))
        return;
    // 1, 2
    for (SSCommand* tab : SSCommand18)
        markSelected(tab, false);
    SSCommand* pressed = SSCommand18[index];
    markSelected(pressed, true);
    // 3
    setWindowTitle(QStringLiteral("Action Area - HIPAA Security Standards - ") + pressed->caption());
    // 4
    VSGd1->setRows(1);
    VSGd1->setRow(0);
    VSGd1->setCol(0);
    // 5: the header is written once per load, and with it the matrix shows.
    if (VSGd1->text().trimmed().isEmpty()) {
        const QStringList headers = StandardsMatrix::headers();
        for (int c = 0; c < headers.size(); ++c)
            VSGd1->setTextMatrix(0, c, headers[c]);
        Label3->show();
        Label4->show();
        VSGd1->show();
    }
    // 6
    switch (index) {
    case 0:
        FillAdminGrid();
        break;
    case 1:
        FillPhysicalGrid();
        break;
    default:
        FillTechnicalGrid();
        break;
    }
}

void WorkArea1::FillAdminGrid()
{
    fillMatrix(0);
}

void WorkArea1::FillPhysicalGrid()
{
    fillMatrix(1);
}

void WorkArea1::FillTechnicalGrid()
{
    fillMatrix(2);
}

void WorkArea1::refillShownMatrix()
{
    for (int group = 0; group < int(SSCommand18.size()); ++group) {
        if (SSCommand18[group]->buttonStyle() == SSCommand::SelectedStyle) {
            fillMatrix(group);
            return;
        }
    }
}

void WorkArea1::fillMatrix(int group)
{
    Label3->setText(StandardsMatrix::title(group));
    const int gridHeight = ElasticRescaler::currentTwips(VSGd1).height();
    const QList<StandardsMatrix::Row> rows = StandardsMatrix::rows(group, m_state.StatusList);
    for (int i = 1; i <= rows.size(); ++i) {
        const StandardsMatrix::Row& r = rows.at(i - 1);
        VSGd1->setRows(i + 1);
        VSGd1->setRow(i);
        for (int c = 0; c < r.cells.size(); ++c)
            VSGd1->setTextMatrix(i, c, r.cells[c]);
        if (r.height > 0)
            VSGd1->setRowHeight(i, int(std::lround(gridHeight * r.height)));
    }
}
