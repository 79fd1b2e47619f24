#include "support/run_program.h"

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#ifndef KRELSTORM_BIN_DIR
#error "KRELSTORM_BIN_DIR must name the build's bin folder"
#endif

ProgramResult RunBuiltProgram(const std::string& name, const std::vector<std::string>& arguments,
                              const std::string& workingFolder, Display display)
{
    ProgramResult result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return result;

    const std::string program = std::string(KRELSTORM_BIN_DIR) + "/" + name;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (chdir(workingFolder.c_str()) != 0)
            _exit(126);
        // What the program keeps in its data folder stays in the test's
        // folder, apart from the user's own and from other tests' runs.
        setenv("XDG_DATA_HOME", (workingFolder + "/data").c_str(), 1);
        if (display == Display::Hidden) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return result;
    }

    char chunk[4096];
    ssize_t count;
    while ((count = read(pipeEnds[0], chunk, sizeof(chunk))) > 0)
        result.output.append(chunk, static_cast<size_t>(count));
    close(pipeEnds[0]);

    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    return result;
}
