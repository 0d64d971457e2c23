/*
 * Puts the box's whole content on a clipboard as RTF with its plain text beside it, reads the
 * clipboard back to decide whether the copy took, and then confirms or reports an error through
 * the prompt service. The short form passes the application's clipboard.
 */
#include "RtfClipboard.h"

#include "RichTextBox.h"
#include "common/Seams.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool CopyRtfToClipboard(const RichTextBox& box, PromptService& prompts)
{
    return CopyRtfToClipboard(box, prompts, QGuiApplication::clipboard());
}

bool CopyRtfToClipboard(const RichTextBox& box, PromptService& prompts, QClipboard* clipboard)
{
    const QString title = QStringLiteral("Copy Option");
    // The RTF is kept so the read-back can be compared with exactly what was offered; with a null
    // clipboard, copied stays false.
    const QByteArray rtf = box.textRTF();
    bool copied = false;
    if (clipboard) {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/rtf"), rtf);
        data->setText(box.text());
        clipboard->setMimeData(data);
        // Reading it back is the only sign that the system took it.
        const QMimeData* held = clipboard->mimeData();
        copied = held && held->data(QStringLiteral("text/rtf")) == rtf;
    }
    if (copied)
        prompts.inform(title, QStringLiteral("A copy has been copied to the Windows Clipboard."));
    else
        prompts.error(title, QStringLiteral("The document could not be copied to the Clipboard."));
    return copied;
}
