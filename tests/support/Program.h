#pragma once
// Runs one of the built programs as its users do, and collects what it printed and its status.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace TestSupport {

struct ProgramRun {
    int status = -1;  // exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program started in the background, its output going to files in `folder`; killed if it is
// still running when this goes.
class RunningProgram {
public:
    // `environment` ("NAME=value" each) is set on top of this process's own; "NAME=" leaves NAME empty.
    RunningProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& folder, const std::vector<std::string>& environment = {})
        : outPath(folder / "stdout.txt"), errPath(folder / "stderr.txt") {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables = environment;
        for (char** inherited = environ; *inherited; ++inherited) {
            const std::string variable = *inherited;
            const std::string name = variable.substr(0, variable.find('=') + 1);
            bool replaced = false;
            for (const std::string& given : environment) replaced = replaced || given.rfind(name, 0) == 0;
            if (!replaced) variables.push_back(variable);
        }
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << "cannot start " << program;
        if (spawned != 0) pid = 0;
    }
    ~RunningProgram() {
        if (pid == 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Whether `text` appeared in the program's standard output within `seconds`.
    bool WaitForOutput(const std::string& text, double seconds) const {
        for (double waited = 0.0; waited < seconds; waited += 0.05) {
            if (ReadText(outPath).find(text) != std::string::npos) return true;
            if (pid == 0 || Ended()) return ReadText(outPath).find(text) != std::string::npos;
            ::usleep(50000);
        }
        return false;
    }
    void Signal(int signal) const {
        if (pid != 0) ::kill(pid, signal);
    }
    // Waits for the end (at most `seconds`, then kills it and fails the test) and collects it.
    ProgramRun Wait(double seconds = 600.0) {
        ProgramRun run;
        if (pid == 0) return run;
        int wait = 0;
        pid_t ended = 0;
        for (double waited = 0.0; (ended = ::waitpid(pid, &wait, WNOHANG)) == 0 && waited < seconds; waited += 0.02)
            ::usleep(20000);
        if (ended == 0) {
            ADD_FAILURE() << "still running after " << seconds << " s; killed";
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &wait, 0);
        }
        pid = 0;
        run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
        run.out = ReadText(outPath);
        run.err = ReadText(errPath);
        return run;
    }

private:
    // Whether it has ended, leaving it to Wait to collect.
    bool Ended() const {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
    }

    std::filesystem::path outPath;
    std::filesystem::path errPath;
    pid_t pid = 0;
};

// Runs `program` with `arguments` to its end; its output goes through files in `folder`, and
// `environment` is as RunningProgram takes it.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& folder, const std::vector<std::string>& environment = {}) {
    RunningProgram running{program, arguments, folder, environment};
    return running.Wait();
}

// A fresh, empty folder for one test, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& purpose) {
        path = std::filesystem::temp_directory_path() /
               ("tolvane-" + purpose + "-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace TestSupport
