// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Game records on disk, as the person asks to open or save them: reading
// is capped and never trusts the file; every failure comes back as a
// sentence in the interface language.

#include <QString>

#include "app/gameflow.h"
#include "recordkit/record.h"

namespace Melvara {

struct RecordFile
{
    Records::Record record;
    QString error;   // empty when the file held a record
};

RecordFile readRecordFile(const QString &path);
// Empty when written; otherwise why not. The old file stays whole on failure.
QString writeRecordFile(const QString &path, const std::string &text);
// "The record is illegal at move 23: D4 is taken".
QString replayErrorText(const ReplayError &error);
// The file dialogs' filter for every record the program reads.
QString recordFilter();

} // namespace Melvara
