#pragma once
// The history file's tables, as a list of forward migrations: migration N takes a file from
// version N to N + 1. A new file is version 0; the version is kept in the table schema_version.
#include <QStringList>
#include <vector>

// Each migration's statements, run in one transaction.
const std::vector<QStringList>& HistoryMigrations();
// The version the program writes: the number of migrations.
int HistorySchemaVersion();
