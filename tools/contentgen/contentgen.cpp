// Builds the shipped documents of a source folder into the program folder.
//
//   contentgen <source folder> <program folder>

#include "ContentBuild.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: contentgen <source folder> <program folder>\n");
        return 2;
    }
    const QStringList errors =
        ContentBuild::buildFolder(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    for (const QString& e : errors)
        std::fprintf(stderr, "contentgen: %s\n", qPrintable(e));
    return errors.isEmpty() ? 0 : 1;
}
