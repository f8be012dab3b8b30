#pragma once
// The history file's tables, as a list of forward migrations: migration N takes a file from
// version N to N + 1. A new file is version 0; the version is kept in the table schema_version.
#include <QStringList>
#include <vector>

// Each migration's statements, run in one transaction.
const std::vector<QStringList>& HistoryMigrations();
// The version the program writes: the number of migrations.
int HistorySchemaVersion();

// The eye breaks' table. A table an older program can leave alone does not raise the version: it
// is made with the first row it gets (these statements do nothing where it is there), so that a
// file this program wrote still opens in the program before it, which reads neither of them.
const QStringList& EyeBreaksTable();

// The indexes that answer the history window's reads by themselves, without a lookup of each row
// in its table. Like the eye breaks' table they do not raise the version: the program before them
// reads the file as it did, and its inserts keep them up to date.
const QStringList& ReadIndexes();
