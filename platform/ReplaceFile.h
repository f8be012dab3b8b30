#pragma once
// Replacing a file so that its path names the whole old or the whole new content at every moment,
// whatever happens on the way: a full disk, an I/O error, a read-only folder, a crash or a kill.
#include <QByteArray>
#include <QString>
#include <sys/stat.h>

// Writes ABytes to a new file beside APath (every write checked, flushed to the disk), renames it
// over APath and flushes the folder. A symbolic link at APath stays; its target is replaced. On
// failure before the rename the old file is untouched and the new one removed. AStat, if given,
// receives the status of the file written.
bool ReplaceFile(const QString& APath, const QByteArray& ABytes, struct stat* AStat = nullptr);

// Removes the files that interrupted replaces of APath left beside it: only names of the pattern
// ReplaceFile uses, and only those that no replace in progress holds. When APath is a symbolic
// link, only its own folder is looked at, never its target's.
void RemoveReplaceLeftovers(const QString& APath);
