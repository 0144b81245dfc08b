#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Replaces the whole content of a file with data, so that no failure costs
// the old content. Every write, sync, truncation and rename is checked; on
// any failure the old file stays byte for byte as it was, and error holds
// the system's reason (a phrase without a final full stop).
//
// - A symbolic link is written through to the file it points at (a dangling
//   link's target is created); a loop of links is an error, and so is a
//   link of another user's in a sticky folder others may write (/tmp): the
//   kernel's protected-symlinks rule, applied here as links are resolved
//   here. With LinkHandling::ReplaceLink a link at the name itself is
//   replaced by the new file instead.
// - Normally the data goes to a temporary file in the same folder (see
//   TemporaryFiles), is synced, takes the old file's mode (and owner and
//   group, where allowed) and is renamed over the old file; the folder is
//   synced after the rename. A kill at any moment leaves the old or the new
//   file whole.
// - Where a new file cannot take the old one's identity (another owner or
//   group that cannot be given to it, more than one hard link) or the folder
//   takes no new file (a read-only folder), the file is written in place
//   with a journal (see SaveJournal): a failure puts the old bytes back, a
//   kill is completed at the next start. Without a journal nothing is
//   written.
// - A file the user may not write, and anything that is not a regular file,
//   is refused.
// - Temporary files that killed programs left in the folder are removed.
//
// onStep, when given, is called as the save through a temporary file passes
// each step: tests stop the writer there to show that a save killed at any
// moment leaves the old or the new file whole.
//
// folderSync says when the folder of a save through a temporary file is
// synced: before the call returns, or on a worker thread while the caller
// goes on. The rename is what every program sees at once (the compiler reads
// the new file); a crash before the folder reaches the disk leaves the old
// file whole, as one between the rename and the sync always could. Only a
// caller whose next step needs the rename on the disk (a journal written
// before the file it guards) must not take InBackground. Syncs still under
// way when the program ends are waited for (Qt's global thread pool).
enum class SafeWriteStep { TemporaryCreated, DataWritten, DataSynced, Renamed };
enum class LinkHandling { WriteThrough, ReplaceLink };
enum class FolderSync { BeforeReturn, InBackground };
bool writeFileSafely(const QString &fileName, const QByteArray &data, QString &error,
                     const std::function<void(SafeWriteStep)> &onStep = {},
                     LinkHandling links = LinkHandling::WriteThrough,
                     FolderSync folderSync = FolderSync::BeforeReturn);

// Makes a write past the file-size limit (ulimit -f) fail with EFBIG, as the
// writers here expect, instead of ending the program with SIGXFSZ. Called
// once at start. Children get the signal's default back (programs the IDE
// starts reset every signal).
void letWritesFailAtFileSizeLimit();
