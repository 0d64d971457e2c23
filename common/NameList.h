#pragma once

#include <QString>
#include <QStringList>

#include <type_traits>

// A list of names (or of lines that each name one thing) as a message shows it: at most a
// screenful of them, then "and N more" for the rest, so that a list of any length makes
// a box that fits on the screen and a message that costs no more than a screenful to
// build. Each line is cut to a readable length, with its invisible characters written out
// (ShownName).
namespace NameList {

// Names a message shows at most, and the length a line is cut to.
constexpr int Screenful = 20;
constexpr qsizetype LineLength = 100;
// A name within a line that says more of it, cut so that the rest of the line stays.
QString name(QStringView name);

// Gathers the lines of a message as they are found, keeping only those it will show, so
// that a run meeting a million of them holds a screenful and a count.
class Shortened
{
public:
    void add(QStringView line);
    // The same with the line made only when it is to be shown: a run that meets a
    // million lines makes twenty.
    template <typename MakeLine>
    requires std::is_invocable_r_v<QString, MakeLine>
    void add(MakeLine&& makeLine)
    {
        if (m_count < Screenful)
            add(QStringView(makeLine()));
        else
            ++m_count;
    }
    qsizetype count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // The lines kept, joined by the separator, then "and N more" when there were more.
    QString text(QStringView separator = u"\n") const;

private:
    QStringList m_shown;
    qsizetype m_count = 0;
};

// The same for a list already at hand.
QString shortened(const QStringList& lines, QStringView separator = u"\n");

} // namespace NameList
