// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recordfiles.h"

#include <QFile>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/languagemanager.h"

namespace Melvara {

namespace {

// At most MaxRecordBytes + 1 bytes of a regular file: one byte over is
// enough to know the file is too large. A pipe or a device is refused
// without waiting on it.
bool readCapped(const QString &path, std::string &bytes)
{
    const std::size_t cap = Records::MaxRecordBytes + 1;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    bytes.resize(cap);
    std::size_t got = 0;
    while (got < cap) {
        const ssize_t n = ::read(fd, bytes.data() + got, cap - got);
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    ::close(fd);
    bytes.resize(got);
    return true;
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return false;
    const QByteArray data = file.read(qint64(cap));
    bytes.assign(data.constData(), std::size_t(data.size()));
    return true;
#endif
}

QString readErrorText(const Records::ReadResult &result)
{
    using Records::ReadError;
    switch (result.error) {
    case ReadError::None: return {};
    case ReadError::Empty: return tr_("record_err_empty");
    case ReadError::TooLarge:
        return tr_("record_err_too_large").arg(Records::MaxRecordBytes / (1024 * 1024));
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
    return tr_("record_err_not_record");
}

} // namespace

RecordFile readRecordFile(const QString &path)
{
    std::string bytes;
    if (!readCapped(path, bytes))
        return {{}, tr_("record_err_open").arg(path)};
    Records::ReadResult result = Records::read(bytes);
    if (!result.ok())
        return {{}, readErrorText(result)};
    return {std::move(result.record), {}};
}

QString writeRecordFile(const QString &path, const std::string &text)
{
    // Written beside the old file and renamed over it: a failure leaves
    // the old one whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
        return tr_("record_err_write").arg(path);
    return {};
}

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

QString recordFilter()
{
    return tr_("record_filter_all") + QStringLiteral(" (*.sgf *.pdn *.melvara);;SGF (*.sgf);;PDN (*.pdn);;Melvara (*.melvara)");
}

} // namespace Melvara
