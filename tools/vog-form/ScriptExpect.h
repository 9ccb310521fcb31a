// The check of the expect command: a property's value, written as a form file writes it, against
// the value a script expects, read as a form file reads it.
#pragma once

#include <string>
#include <vector>

#include "ScriptTargets.h"

namespace vogform {

// `path` is Component.Property, the component found as the targets find controls and the property
// possibly dotted (Font.Color). Raises EInvalidOperation "Line N: ..." when the value differs
// ("Edit1.Text is 'ab', not 'abc'") or the property cannot be read.
void ExpectProperty(const ScriptTargets& targets, const std::string& path, const std::string& valueText, int line);

// `texts` holds the short hint expected to show, or nothing when no hint should. Raises
// EInvalidOperation "Line N: ..." saying what shows instead.
void ExpectHint(const std::vector<std::string>& texts, int line);

}  // namespace vogform
