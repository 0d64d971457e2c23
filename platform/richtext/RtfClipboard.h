#pragma once

class PromptService;
class QClipboard;
class RichTextBox;

// Puts the box's whole rich text on the clipboard as text/rtf, with its plain text beside
// it for programs that take no rich text, and tells the user. A clipboard that is missing
// or did not take the data is reported as a failure, never confirmed. Returns whether the
// copy is on the clipboard.
bool CopyRtfToClipboard(const RichTextBox& box, PromptService& prompts);
// The same with a given clipboard; nullptr stands for a system without one.
bool CopyRtfToClipboard(const RichTextBox& box, PromptService& prompts, QClipboard* clipboard);
