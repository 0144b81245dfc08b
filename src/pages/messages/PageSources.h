#pragma once

#include <QString>

#include <memory>

class MessageLines;
class MessagePage;
class SourceFiles;

// The sources a compile's messages are about, for finding the mistakes
// behind them: the text of every open page as the learner sees it (the
// banner lines not yet saved left out, so that the lines are the file's),
// the folder the compiler ran in, and the files its output names
// ("Compiling ./units/geometry.pas") with the folders they lie in.
std::shared_ptr<const SourceFiles> pageSources(MessagePage *page, const QString &folder, const MessageLines &output);
