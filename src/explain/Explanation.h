#pragma once

#include <QString>

// What a message or a runtime error means, in plain text (paragraphs
// separated by blank lines), and where the words come from.
struct Explanation {
    enum class Source {
        None,     // nothing is known about it
        Learner,  // written for learners (the explanations file)
        Compiler, // the compiler's own message file
    };
    Source source = Source::None;
    QString text;

    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const Explanation &other) const { return source == other.source && text == other.text; }
};
