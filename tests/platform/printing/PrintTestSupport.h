#pragma once

// Helpers of the print tests: a long formatted document whose paragraphs carry numbered
// tokens (P001, P002...), so a test can tell that every line reached paper once and in
// order, and a way to run the poppler tools on a PDF.

#include <QColor>
#include <QFont>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace PrintTest {

// Paragraphs of two or three lines at 1440 twips margins: a bold coloured heading every
// tenth paragraph, the rest body text in varied fonts.
inline std::unique_ptr<QTextDocument> numberedDocument(int paragraphs)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    QTextCursor cursor(doc.get());
    for (int i = 1; i <= paragraphs; ++i) {
        if (i > 1)
            cursor.insertBlock();
        QTextCharFormat format;
        const QString token = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
        if (i % 10 == 1) {
            format.setFontFamilies({QStringLiteral("Arial")});
            format.setFontPointSize(14);
            format.setFontWeight(QFont::Bold);
            format.setForeground(QColor(0, 0, 192));
            cursor.insertText(token + QStringLiteral(" Security Awareness and Training"), format);
            continue;
        }
        format.setFontFamilies(
            {i % 3 == 0 ? QStringLiteral("Courier New") : QStringLiteral("Times New Roman")});
        format.setFontPointSize(i % 4 == 0 ? 11 : 12);
        format.setFontItalic(i % 5 == 0);
        cursor.insertText(token + QStringLiteral(" "), format);
        cursor.insertText(
            QStringLiteral("Each workforce member reviews the access rights of the systems that "
                           "hold protected health information, and the practice keeps a record "
                           "of every review with its date."),
            format);
    }
    return doc;
}

// The numbered tokens in a text, in the order they stand.
inline QStringList tokens(const QString& text)
{
    static const QRegularExpression token(QStringLiteral("\\bP\\d{3}\\b"));
    QStringList out;
    auto it = token.globalMatch(text);
    while (it.hasNext())
        out.append(it.next().captured());
    return out;
}

inline QStringList expectedTokens(int first, int last)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out.append(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')));
    return out;
}

// Runs a poppler tool and returns its standard output; an empty text when it failed.
inline QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF as pdftotext reads it; an empty text when it could not be read.
inline QString pdfText(const QByteArray& pdf)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    file.write(pdf);
    file.close();
    return runTool(QStringLiteral("pdftotext"), {file.fileName(), QStringLiteral("-")});
}

} // namespace PrintTest
