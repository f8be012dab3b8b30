#pragma once
// Times as the history file keeps them: UTC in ISO 8601 with milliseconds,
// "2026-03-02T09:00:00.000Z".
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

QString UtcText(std::int64_t AMs);
// Milliseconds since 1970-01-01 UTC of such a text (other ISO 8601 forms are read too); nothing
// for a text that is not a time.
std::optional<std::int64_t> UtcMs(QStringView AText);
