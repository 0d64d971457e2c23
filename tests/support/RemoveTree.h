#pragma once

#include <QString>

// Removes a folder and everything in it, whatever bytes its names hold and whatever
// rights a test left on its folders. QDir::removeRecursively goes through decoded names
// and cannot reach a name that is not UTF-8, so a temporary folder holding one would be
// left behind. Links are removed, never followed. True when nothing is left.
bool removeTree(const QString& path);
