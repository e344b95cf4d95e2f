#pragma once
// The keeper's message box. It has no window of its own: the text goes to standard error
// (the manager's log when it starts the keeper); tests install their own prompter.
#include <functional>
#include <string>

namespace keeper {

using Prompter = std::function<void(const std::string& caption, const std::string& text)>;

void ShowMessageBox(const std::string& caption, const std::string& text);
// Null restores the standard-error prompter.
void SetPrompter(Prompter prompter);

}  // namespace keeper
