// The spreadsheet export panel: the timeline grid written as a tab-separated ".xls"
// file into a folder the user picks. The rules are the export's own (printing/); the
// grid writes the file.

#include "WorkArea1.h"

#include "common/Helpers.h"
#include "common/Twips.h"
#include "platform/filelists/DirListBox.h"
#include "platform/filelists/DriveListBox.h"
#include "platform/filelists/FileListBox.h"
#include "platform/grid/VSFlexGrid.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "printing/SpreadsheetExport.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString ExportError = QStringLiteral("Export Error");

// Sets a flag for the lifetime of the guard.
class Syncing
{
public:
    // Restores the value the flag had before, not false, so a guard opened while another is live
    // leaves the flag set when it ends.
    explicit Syncing(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~Syncing() { m_flag = m_was; }
    Syncing(const Syncing&) = delete;
    Syncing& operator=(const Syncing&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

// The path label is as wide as its text, but never past the panel's edge.
void sizeToText(QLabel* label, const QWidget* panel)
{
    QRect place = ElasticRescaler::currentTwips(label);
    // The 120 twips keep a margin at the panel's right edge. For example, with a 6000-twip panel
    // and the label's left at 1000, room is 4880, so a text whose width plus 8 pixels comes to
    // more than 4880 twips is cut to 4880.
    const int room = ElasticRescaler::currentTwips(panel).width() - place.left() - 120;
    place.setWidth(std::min(room, pixelsToTwips(label->fontMetrics().horizontalAdvance(label->text()) + 8)));
    ElasticRescaler::setCurrentTwips(label, place);
}

} // namespace

void WorkArea1::connectExportHandlers()
{
    connect(mUExport, &QAction::triggered, this, &WorkArea1::mUExport_Click);
    connect(Dir1, &DirListBox::Change, this, &WorkArea1::Dir1_Change);
    // A folder that cannot be opened sends all three lists back to drive c: through the same
    // fallback as the change handlers.
    connect(Dir1, &DirListBox::OpenFailed, this, [this] {
        m_seams.prompts->warn(QStringLiteral("Device Status"), QStringLiteral("Device Unavailable!  "));
        exportFallBack();
    });
    connect(Drive1, &DriveListBox::Change, this, &WorkArea1::Drive1_Change);
    connect(File1, &FileListBox::Click, this, &WorkArea1::File1_Click);
    connect(SSCommand23, &SSCommand::Click, this, &WorkArea1::SSCommand23_Click);
}

void WorkArea1::mUExport_Click()
{
    // The lists start where the file goes, so they show what it would replace.
    {
        // While the guard holds, Dir1_Change and Drive1_Change return at once, so these sets
        // neither warn nor set one another's paths again.
        const Syncing quiet(m_exportSyncing);
        Drive1->setDrive(QStringLiteral("c:"));
        Dir1->setPath(m_folder.path());
        File1->setPath(m_folder.path());
    }
    Text4->setText(SpreadsheetExport::ProposedName);
    Label24->setText(m_folder.path());
    sizeToText(Label24, SSPanel7);
    letPendingEventsRun();
    SSPanel7->show();
    SSPanel7->raise();
    // Repeats the label and sizing done above and also fills in the explanation text for the
    // folder.
    showExportFolder(m_folder.path());
    Label100[1]->setText(QStringLiteral("With the following name:"));
    Label100[2]->setText(QStringLiteral("Note: If File already exists it will be replaced with this file!"));
    Text4->setFocus();
}

void WorkArea1::showExportFolder(const QString& folder)
{
    Label24->setText(folder);
    sizeToText(Label24, SSPanel7);
    Label100[0]->setText(SpreadsheetExport::explanation(folder));
}

void WorkArea1::Dir1_Change()
{
    // Set while code moves the lists itself; only the user's own changes are handled.
    if (m_exportSyncing)
        return;
    {
        // The drive list follows the folder's drive. Without the guard, Drive1_Change would run
        // and put Dir1 back on that drive's current folder.
        const Syncing quiet(m_exportSyncing);
        Drive1->setDrive(Dir1->path());
    }
    const QString folder = SpreadsheetExport::withSeparator(Dir1->path());
    Label24->setText(folder);
    // A folder the file list cannot read is treated as an unavailable device: the user is warned
    // and the lists go back to c:.
    if (!File1->setPath(Dir1->path())) {
        m_seams.prompts->warn(QStringLiteral("Device Status"), QStringLiteral("Device Unavailable!  "));
        exportFallBack();
        return;
    }
    letPendingEventsRun();
    showExportFolder(folder);
}

void WorkArea1::Drive1_Change()
{
    if (m_exportSyncing)
        return;
    // Dir1 still holds the old drive's folder here; the label is put right once Dir1_Change runs
    // for the new one.
    Label24->setText(SpreadsheetExport::withSeparator(Dir1->path()));
    if (!File1->setPath(Dir1->path())) {
        m_seams.prompts->warn(QStringLiteral("Device Status"), QStringLiteral("Device Unavailable!  "));
        exportFallBack();
        return;
    }
    // The folder list's change shows the new drive's folder.
    if (!Dir1->setPath(Drive1->currentFolder())) {
        m_seams.prompts->error(QStringLiteral("Device/Drive Error"), QStringLiteral("Device/Drive is Unavailable!"));
        exportFallBack();
        return;
    }
    for (int i = 0; i < 2; ++i) {
        File1->refresh();
        letPendingEventsRun();
    }
}

void WorkArea1::exportFallBack()
{
    {
        // All three sets happen under the guard, so no change handler runs, and a failure here
        // cannot call this fallback again.
        const Syncing quiet(m_exportSyncing);
        Drive1->setDrive(QStringLiteral("c:"));
        Dir1->setPath(Drive1->currentFolder());
        File1->setPath(Dir1->path());
    }
    // The folder is shown once, after the lists have settled.
    showExportFolder(SpreadsheetExport::withSeparator(Dir1->path()));
}

void WorkArea1::File1_Click()
{
    Label24->setText(File1->path());
    sizeToText(Label24, SSPanel7);
    // Clicking a file copies its name into the name box, so the export replaces that file.
    Text4->setText(File1->fileName().trimmed());
    letPendingEventsRun();
}

void WorkArea1::SSCommand23_Click()
{
    // Empty when the typed name is missing or is not accepted by the export's rules; nothing is
    // written then.
    const std::optional<QString> name = SpreadsheetExport::acceptedName(Text4->text());
    if (!name) {
        m_seams.prompts->error(ExportError, QStringLiteral("File Name is Missing or Incorrect"));
        return;
    }
    // The grid as it stands, unsaved changes included; the timeline's own file is not
    // touched.
    const WriteResult result = VSGd2->saveGrid(SpreadsheetExport::targetPath(Label24->text(), *name));
    if (!result.ok()) {
        m_seams.prompts->error(ExportError, QStringLiteral("Permission to create file Denied!\n"
                                                           "File may be in use by another program!\n"
                                                           "Close other program and try exporting again"));
        return;
    }
    // Re-reads the folder so the new or replaced file is listed.
    File1->refresh();
    m_seams.prompts->inform(QStringLiteral("Export Function"), QStringLiteral("Export Completed to selected location!"));
}
