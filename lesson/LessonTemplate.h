// Named fields, {{name}}, filled into a pattern of the lesson's page or of one of its exercises.
#pragma once

#include <QString>

#include <utility>
#include <vector>

using TFields = std::vector<std::pair<QString, QString>>;

// The fields filled into the pattern in one pass: a value is never searched for fields itself, so a
// text with braces in it stays as written. A field the pattern names and the list lacks, or a name
// the list gives twice (a map built from a list would keep only the first), is a mistake in the
// builder, found at once by any run (std::logic_error).
QString Filled(const QString& pattern, const TFields& fields);
