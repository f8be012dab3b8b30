#pragma once
// Replacing a file so that its path names the whole old or the whole new content at every moment,
// whatever happens on the way: a full disk, an I/O error, a read-only folder, a crash or a kill.
#include <QByteArray>
#include <QString>

// What tells one version of a file from another: a replace gives the path a new file.
struct TFileStamp {
  qint64 Size = -1;
  qint64 MTimeNs = 0;
  quint64 Inode = 0; // the file's number on its volume
  quint64 Device = 0;
  bool Exists = false; // a regular file is at the path (through a symbolic link too)
  friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};

// The stamp of the regular file at APath; Exists false when there is none. AOther, if given, is
// set when something else (a folder, a device) is there.
TFileStamp FileStampOf(const QString& APath, bool* AOther = nullptr);

// Writes ABytes to a new file beside APath (every write checked, flushed to the disk), renames it
// over APath and flushes the folder. A symbolic link at APath stays; its target is replaced. On
// failure before the rename the old file is untouched and the new one removed. AStamp, if given,
// receives the stamp of the file written.
bool ReplaceFile(const QString& APath, const QByteArray& ABytes, TFileStamp* AStamp = nullptr);

// Removes the files that interrupted replaces of APath left beside it: only names of the pattern
// ReplaceFile uses, and only those that no replace in progress holds. When APath is a symbolic
// link, only its own folder is looked at, never its target's.
void RemoveReplaceLeftovers(const QString& APath);

// Renames AFrom to ATo unless something is at ATo; false with the errno value in AError (EEXIST
// when the name is taken).
bool RenameNoReplace(const QString& AFrom, const QString& ATo, int& AError);
