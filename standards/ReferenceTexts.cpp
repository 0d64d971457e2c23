/*
 * Builds the three reference views of a SpecTable entry from data files compiled in as Qt
 * resources under :/standards/. data() parses ImplSpecText.txt and RuleRefsText.txt with
 * readDefinitions and AdditionalInformation.txt with readAdditionalInformation, then check()
 * records what does not resolve, all once into a function-local static. An entry is a list of
 * named parts; composeEntry renders each part through render(), which looks in the fixed lines,
 * the titles, the preamble paragraphs and then in RuleParagraphs by designation, and joins them
 * with CR LF breaks. compose picks the entry for a view or names a shipped file instead, and the
 * other public functions read the same parsed Data.
 */
#include "ReferenceTexts.h"

#include "RuleParagraphs.h"
#include "SpecTable.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <optional>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Indent = QStringLiteral("    ");
// Lines that begin with the section sign are left unindented in fixed definitions; all other fixed
// lines get Indent.
const QString SectionSign = QStringLiteral("\u00a7");
// Entries 45 and 46 share the one shipped file of additional information.
const QString AdditionalInformationFile = QStringLiteral("Addtl45.dat");

// One part of a composed text and the break that comes before it: 1 a line break, 2 an
// empty line between, 0 for the first part.
struct Part
{
    QString name;
    int breaks = 0;
};

struct Entry
{
    QString title;
    QList<Part> parts;
};

struct Body
{
    QString highlight;
    QString text;
};

// The parsed data files. Parsing never fails: what does not resolve is left out of the
// texts and listed in problems, which a test keeps empty.
struct Data
{
    QString implHeading;
    QString refsHeading;
    QString addlHeading;
    QString addressable;
    // Each fixed value is finished while it is read: indented lines already joined by their CR LF
    // breaks.
    QMap<QString, QString> fixed;       // name -> lines, already joined with their breaks
    QHash<QString, QString> titles;     // preamble headings
    QHash<QString, QString> paragraphs; // preamble paragraphs
    // The file order of the para definitions, which the QHash does not keep;
    // preambleParagraphNames returns it.
    QStringList paragraphOrder;
    QMap<int, Entry> impl;
    QMap<int, Entry> refs;
    QMap<int, Body> addl;
    QStringList problems;
};

QStringList readLines(const QString& name)
{
    // A missing resource yields an empty list, which the readers report as not found; an existing
    // empty resource yields one empty line and is not reported.
    QFile f(QStringLiteral(":/standards/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Splitting on '\n' and then chopping a trailing '\r' reads files with either LF or CR LF line
    // ends.
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString& l : lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
    }
    return lines;
}

// "a / b // c" as its parts with the breaks before them.
QList<Part> splitParts(const QString& text)
{
    // The capture is "/" or "//", and its length becomes the break count of the part that follows:
    // "a / b // c" gives a with 0, b with 1 and c with 2.
    static const QRegularExpression separator(QStringLiteral(" (//?) "));
    QList<Part> parts;
    qsizetype from = 0;
    int breaks = 0;
    for (auto it = separator.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        parts.append({text.mid(from, m.capturedStart(0) - from).trimmed(), breaks});
        breaks = int(m.capturedLength(1));
        from = m.capturedEnd(0);
    }
    const QString last = text.mid(from).trimmed();
    // An empty text gives no parts, but an empty last part after a separator is kept: "a / " gives
    // a with 0 and "" with 1.
    if (!last.isEmpty() || !parts.isEmpty())
        parts.append({last, breaks});
    return parts;
}

QString joined(const QStringList& lines, const QList<Part>& parts)
{
    QString out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // The break count of part i decides the separator in front of it, so parts[0].breaks is
        // never used; lines.value(i) yields "" when lines is shorter than parts.
        if (i > 0)
            out += parts[i].breaks == 2 ? CrLf + CrLf : CrLf;
        out += lines.value(i);
    }
    return out;
}

// The rule prints a dash where the views, like the rest of their lines, write "--".
QString asLine(QString text)
{
    text.replace(QStringLiteral("\u2014"), QStringLiteral("--"));
    return text;
}

// A designation part: "164.308(a)(2)+R@3".
struct RulePart
{
    QString designation;
    bool addRequired = false;
    int indent = 4;
};

std::optional<RulePart> rulePart(const QString& name)
{
    // A designation is "164.3" with two more digits and one or more parenthesised groups, then an
    // optional "+R" and an optional "@" with one digit, so indent runs from 0 to 9 and is 4 by
    // default.
    static const QRegularExpression re(
        QStringLiteral("^(164\\.3\\d\\d(?:\\([0-9a-zA-Z]+\\))+)(\\+R)?(?:@(\\d))?$"));
    const auto m = re.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    RulePart p;
    p.designation = m.captured(1);
    p.addRequired = m.hasCaptured(2) && !m.captured(2).isEmpty();
    if (m.hasCaptured(3) && !m.captured(3).isEmpty())
        p.indent = m.captured(3).toInt();
    return p;
}

// "(2) Standard: Assigned security responsibility. Identify ..." becomes
// "(2) Standard: Assigned security responsibility (Required). Identify ...": a standard
// without implementation specifications of its own is itself required.
QString markRequired(const QString& paragraph)
{
    // The search for the period starts at "Standard: ", which skips the periods of the designation
    // before it; without that label or a later period the paragraph is returned unchanged.
    const qsizetype standard = paragraph.indexOf(QStringLiteral("Standard: "));
    const qsizetype stop = standard < 0 ? -1 : paragraph.indexOf(u'.', standard);
    if (stop < 0)
        return paragraph;
    return paragraph.left(stop) + QStringLiteral(" (Required)") + paragraph.mid(stop);
}

void readDefinitions(const QString& file, Data& d, QString& heading, QMap<int, Entry>& entries)
{
    // Lines are "heading = text", "fixed|title|para name = text" or "entry N |title|parts"; the
    // greedy title capture runs up to the last "|".
    static const QRegularExpression def(QStringLiteral("^(fixed|title|para) ([A-Za-z0-9-]+) = (.*)$"));
    static const QRegularExpression entry(QStringLiteral("^entry (\\d+) \\|(.*)\\|(.*)$"));
    const QStringList lines = readLines(file);
    if (lines.isEmpty())
        d.problems.append(file + QStringLiteral(": not found"));
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(QStringLiteral("heading = "))) {
            // 10 is the length of "heading = ".
            heading = line.mid(10);
        } else if (const auto m = def.match(line); m.hasMatch()) {
            const QString kind = m.captured(1);
            const QString name = m.captured(2);
            // Both files share d, so a name may not repeat across kinds or files; the repeat is
            // still stored, overwriting within its own map, and render's lookup order decides
            // which one is used.
            if (d.fixed.contains(name) || d.titles.contains(name) || d.paragraphs.contains(name))
                d.problems.append(file + QStringLiteral(": \"%1\" is defined twice").arg(name));
            if (kind == QStringLiteral("fixed")) {
                const QList<Part> parts = splitParts(m.captured(3));
                QStringList lines;
                for (const Part& p : parts)
                    lines.append(p.name.startsWith(SectionSign) ? p.name : Indent + p.name);
                d.fixed.insert(name, joined(lines, parts));
            } else if (kind == QStringLiteral("title")) {
                d.titles.insert(name, m.captured(3));
            } else {
                d.paragraphs.insert(name, m.captured(3));
                d.paragraphOrder.append(name);
            }
        } else if (const auto e = entry.match(line); e.hasMatch()) {
            const int n = e.captured(1).toInt();
            if (entries.contains(n))
                d.problems.append(file + QStringLiteral(": entry %1 is defined twice").arg(n));
            // A repeated entry number replaces the earlier entry after the problem is noted.
            entries.insert(n, Entry{e.captured(2).trimmed(), splitParts(e.captured(3).trimmed())});
        } else {
            d.problems.append(file + QStringLiteral(": cannot read \"%1\"").arg(line.left(40)));
        }
    }
}

void readAdditionalInformation(Data& d)
{
    // Sections open with "== addressable" or "== N |" and an optional highlight; before the first
    // "==" only a "heading = " line is read.
    static const QRegularExpression head(QStringLiteral("^== (\\d+) \\|(?: (.*))?$"));
    const QStringList lines = readLines(QStringLiteral("AdditionalInformation.txt"));
    if (lines.isEmpty())
        d.problems.append(QStringLiteral("AdditionalInformation.txt: not found"));
    QString* body = nullptr;
    QStringList collected;
    // Trailing blank lines are dropped and the rest joined with CR LF; a section whose "==" line
    // did not parse has no body, so its lines are discarded.
    auto finish = [&] {
        if (body) {
            while (!collected.isEmpty() && collected.last().trimmed().isEmpty())
                collected.removeLast();
            *body = collected.join(CrLf);
        }
        collected.clear();
        body = nullptr;
    };
    bool started = false;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("=="))) {
            finish();
            started = true;
            if (line == QStringLiteral("== addressable")) {
                body = &d.addressable;
            } else if (const auto m = head.match(line); m.hasMatch()) {
                const int n = m.captured(1).toInt();
                if (d.addl.contains(n))
                    d.problems.append(
                        QStringLiteral("AdditionalInformation.txt: entry %1 is defined twice").arg(n));
                // A repeated number overwrites the earlier highlight and body.
                d.addl[n].highlight = m.captured(2);
                body = &d.addl[n].text;
            } else {
                d.problems.append(QStringLiteral("AdditionalInformation.txt: cannot read \"%1\"").arg(line));
            }
            continue;
        }
        if (!started) {
            if (line.startsWith(QStringLiteral("heading = ")))
                d.addlHeading = line.mid(10);
            continue;
        }
        // Blank lines are skipped until the first line with text, so a body never starts with an
        // empty line.
        if (body && (!collected.isEmpty() || !line.trimmed().isEmpty()))
            collected.append(line);
    }
    finish();
}

// The line or lines a part of an entry stands for; nullopt when it names nothing.
std::optional<QString> render(const Data& d, const QString& name)
{
    // Lookup order: fixed, title, preamble paragraph with Indent, then rule designation; a name
    // found in an earlier table hides the later ones.
    if (const auto it = d.fixed.constFind(name); it != d.fixed.cend())
        return *it;
    if (const auto it = d.titles.constFind(name); it != d.titles.cend())
        return *it;
    if (const auto it = d.paragraphs.constFind(name); it != d.paragraphs.cend())
        return Indent + *it;
    if (const auto p = rulePart(name)) {
        QString text = RuleParagraphs::paragraph(p->designation);
        if (text.isEmpty())
            return std::nullopt;
        if (p->addRequired)
            text = markRequired(text);
        // The rule line is indented by the "@" digit, or four blanks by default, with dashes
        // written "--".
        return QString(p->indent, u' ') + asLine(text);
    }
    return std::nullopt;
}

QString composeEntry(const Data& d, const QString& heading, const Entry& e)
{
    // A missing entry reaches here as a default Entry with no parts, so its view is an empty text
    // rather than a bare heading.
    if (e.parts.isEmpty())
        return QString();
    QStringList lines;
    for (const Part& p : e.parts)
        lines.append(render(d, p.name).value_or(QString()));
    return heading + CrLf + CrLf + joined(lines, e.parts);
}

// "{164.314(b)(1)}" in guidance: the rule's paragraph without its designation.
QString expandRuleQuotes(QString text)
{
    static const QRegularExpression quote(QStringLiteral("\\{(164\\.3\\d\\d(?:\\([0-9a-zA-Z]+\\))+)\\}"));
    // Each match is replaced in place, and the next search starts one character past where the
    // replaced quote began, in the text as already changed.
    for (auto m = quote.match(text); m.hasMatch(); m = quote.match(text, m.capturedStart(0) + 1)) {
        const QString paragraph =
            RuleParagraphs::withoutDesignation(asLine(RuleParagraphs::paragraph(m.captured(1))));
        text.replace(m.capturedStart(0), m.capturedLength(0), paragraph);
    }
    return text;
}

void check(Data& d)
{
    // Uses render(), so a part counts as defined if any table or RuleParagraphs resolves it.
    const auto checkEntries = [&](const QString& file, const QMap<int, Entry>& entries) {
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            for (const Part& p : it->parts) {
                if (!render(d, p.name))
                    d.problems.append(QStringLiteral("%1: entry %2 names \"%3\", which is not defined")
                                          .arg(file)
                                          .arg(it.key())
                                          .arg(p.name));
            }
        }
    };
    checkEntries(QStringLiteral("ImplSpecText.txt"), d.impl);
    checkEntries(QStringLiteral("RuleRefsText.txt"), d.refs);
    for (int n = 0; n < SpecTable::EntryCount; ++n) {
        const SpecEntry* e = SpecTable::entry(n);
        if (!d.impl.contains(n))
            d.problems.append(QStringLiteral("ImplSpecText.txt: entry %1 is missing").arg(n));
        // An entry whose references are built in must have a RuleRefsText entry, and an entry
        // shown from a file must not have one.
        if (e && e->referenceBuiltIn() != d.refs.contains(n))
            d.problems.append(QStringLiteral("RuleRefsText.txt: entry %1 %2")
                                  .arg(n)
                                  .arg(d.refs.contains(n) ? QStringLiteral("has a shipped file")
                                                          : QStringLiteral("is missing")));
        // Entries from 45 on are shown from the shared file and need no section of their own.
        if (n < 45 && !d.addl.contains(n))
            d.problems.append(QStringLiteral("AdditionalInformation.txt: entry %1 is missing").arg(n));
    }
    // Each of the four empty values adds the same message, so two missing headings give two lines.
    for (const QString& heading : {d.implHeading, d.refsHeading, d.addlHeading, d.addressable}) {
        if (heading.isEmpty())
            d.problems.append(QStringLiteral("a heading or the Addressable paragraph is missing"));
    }
}

const Data& data()
{
    // The lambda runs once on first use, and C++ makes that static initialisation safe across
    // threads; check() comes last because render() needs every definition read.
    static const Data d = [] {
        Data d;
        readDefinitions(QStringLiteral("ImplSpecText.txt"), d, d.implHeading, d.impl);
        readDefinitions(QStringLiteral("RuleRefsText.txt"), d, d.refsHeading, d.refs);
        readAdditionalInformation(d);
        check(d);
        return d;
    }();
    return d;
}

} // namespace

namespace ReferenceTexts {

Text compose(View view, int specNumber)
{
    const SpecEntry* entry = SpecTable::entry(specNumber);
    // A number outside the table gives an empty Text: no text, no highlight, no file.
    if (!entry)
        return {};
    const Data& d = data();
    Text t;
    switch (view) {
    case View::ImplementationSpecification: {
        const Entry e = d.impl.value(specNumber);
        t.text = composeEntry(d, d.implHeading, e);
        t.highlight = e.title;
        break;
    }
    case View::ReferencesInRule: {
        // Entries whose references are not built in show their shipped file; text and highlight
        // stay empty.
        if (!entry->referenceBuiltIn()) {
            t.file = entry->referenceFile;
            break;
        }
        const Entry e = d.refs.value(specNumber);
        t.text = composeEntry(d, d.refsHeading, e);
        t.highlight = e.title;
        break;
    }
    case View::AdditionalInformation: {
        // Entries 45 and 46 both name the one shared file.
        if (specNumber >= 45) {
            t.file = AdditionalInformationFile;
            break;
        }
        const Body b = d.addl.value(specNumber);
        t.text = d.addlHeading + CrLf + CrLf;
        // Addressable entries get the addressable paragraph between the heading and the guidance;
        // the other entries go straight to the guidance.
        if (entry->requirement == SpecRequirement::Addressable)
            t.text += d.addressable + CrLf + CrLf;
        t.text += expandRuleQuotes(b.text);
        t.highlight = b.highlight;
        break;
    }
    }
    t.highlight = t.highlight.trimmed();
    return t;
}

QString addressableParagraph()
{
    return data().addressable;
}

QString ruleLine(const QString& designation)
{
    // Any name render() resolves is accepted here, not only designations; a name that resolves to
    // nothing gives "".
    return render(data(), designation).value_or(QString());
}

QString preambleParagraph(const QString& name)
{
    return data().paragraphs.value(name);
}

QStringList preambleParagraphNames()
{
    return data().paragraphOrder;
}

QStringList dataProblems()
{
    QStringList problems = data().problems;
    // data() never checks RuleParagraphs itself, so an empty designation list is reported here, on
    // every call.
    if (RuleParagraphs::designations().isEmpty())
        problems.append(QStringLiteral("RuleParagraphs.txt: not found"));
    return problems;
}

} // namespace ReferenceTexts
