#pragma once

#include <QString>
#include <QUrl>

// A page the Help pane shows: its HTML whole (with its <title>), where its
// relative links and pictures resolve, and the place to scroll to.
struct HelpDocument {
    QUrl url; // what was asked for; Back and Forward return to it
    QString title;
    QString html;
    QUrl baseUrl;
    QString anchor; // empty: the top
};
