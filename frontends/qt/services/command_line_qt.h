// The process command line as one text that the program's tokenizer splits back into the arguments the
// program was started with. Immutable after construction.
#pragma once

#include <vector>

#include "core/platform/command_line.h"

namespace orlune::qt {

class QtCommandLine final : public ICommandLine {
public:
    // arguments: the program name first, as the process received them; executable: its full path.
    QtCommandLine(std::vector<Text> arguments, Text executable);

    Text CommandLine() override;
    std::size_t CharNext(TextView text, std::size_t pos) override;
    Text ModuleFileName() override;

private:
    Text commandLine_;
    Text executable_;
};

// One argument as the tokenizer reads it back: enclosed in double quotes when it holds blanks or is empty.
// Double quotes inside cannot be carried by the tokenizer and are dropped.
Text QuoteArgument(TextView argument);

}  // namespace orlune::qt
