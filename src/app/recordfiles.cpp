// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recordfiles.h"

#include <QFile>

#include "app/languagemanager.h"

namespace Melvara {

namespace {

// The division is in whole numbers, so a cap of 2.5 MiB would be told as 2. Both refusals for size
// use this sentence: the one while reading the bytes and the one from parsing them.
QString tooLargeText()
{
    return tr_("record_err_too_large").arg(Records::MaxRecordBytes / (1024 * 1024));
}

// Only BadMove uses the result's move number and detail. The detail comes from the file and is
// inserted by the last arg() of each sentence, so a "%1" inside it is not taken for a placeholder.
QString readErrorText(const Records::ReadResult &result)
{
    using Records::ReadError;
    switch (result.error) {
    case ReadError::None: return {};
    case ReadError::Empty: return tr_("record_err_empty");
    case ReadError::TooLarge: return tooLargeText();
    case ReadError::Binary: return tr_("record_err_binary");
    case ReadError::NotARecord: return tr_("record_err_not_record");
    case ReadError::Truncated: return tr_("record_err_truncated");
    case ReadError::UnknownGame: return tr_("record_err_unknown_game");
    case ReadError::BadBoard: return tr_("record_err_bad_board");
    case ReadError::BadMove:
        return tr_("record_illegal")
            .arg(result.move)
            .arg(tr_("record_not_a_move").arg(QString::fromStdString(result.detail)));
    }
    // Reached only by a value that none of the cases names.
    return tr_("record_err_not_record");
}

} // namespace

// Two stages, bytes first and then parsing. A failure in either returns an empty record with its
// sentence, so callers test `error` before they use `record`.
RecordFile readRecordFile(const QString &path)
{
    const Records::FileBytes file = Records::readFile(QFile::encodeName(path).toStdString());
    if (file.error == Records::FileError::TooLarge)
        return {{}, tooLargeText()};
    if (file.error != Records::FileError::None)
        return {{}, tr_("record_err_open").arg(path)};
    Records::ReadResult result = Records::read(file.bytes);
    if (!result.ok())
        return {{}, readErrorText(result)};
    return {std::move(result.record), {}};
}

QString writeRecordFile(const QString &path, const std::string &text)
{
    if (Records::writeFile(QFile::encodeName(path).toStdString(), text) != Records::FileError::None)
        return tr_("record_err_write").arg(path);
    return {};
}

// The reason is built first and inserted last, after the move number, so percent signs in the
// record's own text stay as they are.
QString replayErrorText(const ReplayError &error)
{
    const QString move = QString::fromStdString(error.text);
    QString why;
    switch (error.outcome.status) {
    case Records::MoveStatus::NotAMove: why = tr_("record_not_a_move").arg(move); break;
    case Records::MoveStatus::Taken: why = tr_("record_taken").arg(move); break;
    case Records::MoveStatus::GameOver: why = tr_("record_after_end").arg(move); break;
    case Records::MoveStatus::Illegal:
    case Records::MoveStatus::Played: why = tr_("record_not_allowed").arg(move); break;
    }
    return tr_("record_illegal").arg(error.move).arg(why);
}

// Qt separates the filters with ";;". The first one joins the three suffixes, so all the kinds
// show together.
QString recordFilter()
{
    return tr_("record_filter_all") + QStringLiteral(" (*.sgf *.pdn *.melvara);;SGF (*.sgf);;PDN (*.pdn);;Melvara (*.melvara)");
}

} // namespace Melvara
