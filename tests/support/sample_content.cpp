#include "support/sample_content.h"

#include "support/virtual_display.h"

#include <filesystem>

ProgramResult GenerateSampleContent(const std::string& folder, bool loose)
{
    std::vector<std::string> arguments;
    if (loose)
        arguments.push_back("--loose");
    arguments.push_back(folder);
    return RunBuiltProgram("samplecontent", arguments, std::filesystem::temp_directory_path().string());
}

ProgramResult RunOnSampleContent(
    const std::string& program, const std::vector<std::string>& arguments, const std::string& folder)
{
    const ProgramResult generated = GenerateSampleContent(folder);
    if (generated.exitStatus != 0)
        return { -1, "the content was not generated: " + generated.output };
    VirtualDisplay display;
    if (display.Name().empty())
        return { -1, "no virtual X server" };
    return RunBuiltProgram(program, arguments, folder, Display::Hidden, OnDisplay(display));
}
