// telvana-calc --batch against its floor, side by side in one run: cases per second of the real
// program on a generated input of a million cases, written to a file and to a pipe, and of the
// same parsing, calculation and formatting functions in a loop in this process. Then --log and
// --log --plans on a generated log, the time per call and per calculated record side by side,
// and the peak memory of --plans on logs of two sizes. Prints figures; asserts nothing.
//   batch_bench [CASES [LOG_CALLS]]

#include "cli/batch.h"
#include "cli/run.h"
#include "engine/plan_search.h"
#include "rules/charges.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Cases as a user's script would give them: minutes to two decimals, every band, and now and
// then a plan.
std::string generate(std::size_t cases) {
    std::mt19937_64 random(20000411);
    std::uniform_int_distribution<int> centiminutes(0, 6000);
    std::uniform_int_distribution<int> far(0, 6);
    std::uniform_int_distribution<int> zone(0, 2);
    std::uniform_int_distribution<int> plan(0, 9);
    std::string input;
    input.reserve(cases * 32);
    char line[128];
    for (std::size_t i = 0; i < cases; ++i) {
        const int p = plan(random);
        std::snprintf(line, sizeof line, "%d.%02d %d %d %s\n", centiminutes(random) / 100,
                      centiminutes(random) % 100, far(random), zone(random),
                      p == 0   ? "0 0 15 5 0 0 0 0"
                      : p == 1 ? "0 0 0 0 99 25 10 3"
                               : "0 0 0 0 0 0 0 0");
        input += line;
    }
    return input;
}

// The floor: what the program does for each line, without its input and output.
double floor_seconds(const std::string& input, std::size_t& answered) {
    const auto start = Clock::now();
    std::string out;
    out.reserve(1 << 17);
    answered = 0;
    std::size_t bytes = 0;
    for (std::size_t at = 0; at < input.size();) {
        const std::size_t end = input.find('\n', at);
        const auto parsed =
            telvana::cli::parse_batch_line(std::string_view(input).substr(at, end - at));
        at = end + 1;
        if (const auto* one = std::get_if<telvana::cli::BatchCase>(&parsed)) {
            if (const auto charge =
                    telvana::cli::calculate(one->minutes, one->u_far, one->u_zone, one->plans)) {
                telvana::cli::append_batch_result(out, *charge);
                out += '\n';
                ++answered;
            }
        }
        if (out.size() >= (1 << 16)) {
            bytes += out.size();
            out.clear();
        }
    }
    bytes += out.size();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (bytes == 0) {
        std::puts("(no output)");
    }
    return seconds;
}

// A log of calls as a user's export would give them: a header, minutes to two decimals, every
// band by position.
std::string generate_log(std::size_t calls) {
    std::mt19937_64 random(20000412);
    std::uniform_int_distribution<int> centiminutes(0, 3000);
    std::uniform_int_distribution<int> far(0, 6);
    std::uniform_int_distribution<int> zone(0, 2);
    std::string log = "minutes,distance,time\n";
    log.reserve(calls * 12);
    char line[64];
    for (std::size_t i = 0; i < calls; ++i) {
        const int m = centiminutes(random);
        std::snprintf(line, sizeof line, "%d.%02d,%d,%d\n", m / 100, m % 100, far(random),
                      zone(random));
        log += line;
    }
    return log;
}

struct Run {
    double seconds = -1;
    long peak_kib = 0;
};

// telvana-calc with args (after the program name) and its output thrown away; its time and its
// peak resident memory.
Run run_program(const std::vector<const char*>& args) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int out = open("/dev/null", O_WRONLY);
        dup2(out, STDOUT_FILENO);
        close(out);
        std::vector<char*> argv = {const_cast<char*>("telvana-calc")};
        for (const char* arg : args) {
            argv.push_back(const_cast<char*>(arg));
        }
        argv.push_back(nullptr);
        execv(TELVANA_CALC_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.peak_kib = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.seconds = -1;
    }
    return run;
}

bool write_file(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

// --log against --log --plans on the same log: best of three each, interleaved.
int log_and_plans(const std::string& dir, std::size_t calls) {
    const std::string small_path = dir + "/batch_bench_log_" + std::to_string(getpid());
    const std::string large_path = small_path + "_x4";
    if (!write_file(small_path, generate_log(calls)) ||
        !write_file(large_path, generate_log(calls * 4))) {
        std::printf("cannot write the generated logs in %s\n", dir.c_str());
        return 1;
    }
    const std::size_t records = telvana::PlanSearch(telvana::PlanRecord{}, {}).records();
    Run log_best, plans_best, plans_large;
    for (int round = 0; round < 3; ++round) {
        const Run log = run_program({"--log", small_path.c_str()});
        const Run plans = run_program({"--log", small_path.c_str(), "--plans"});
        if (log.seconds < 0 || plans.seconds < 0) {
            std::printf("telvana-calc --log failed\n");
            std::remove(small_path.c_str());
            std::remove(large_path.c_str());
            return 1;
        }
        if (log_best.seconds < 0 || log.seconds < log_best.seconds) {
            log_best = log;
        }
        if (plans_best.seconds < 0 || plans.seconds < plans_best.seconds) {
            plans_best = plans;
        }
    }
    plans_large = run_program({"--log", large_path.c_str(), "--plans"});
    std::remove(small_path.c_str());
    std::remove(large_path.c_str());

    const double n = static_cast<double>(calls);
    const double log_per_call = log_best.seconds / n * 1e9;
    const double plans_per_record = plans_best.seconds / n / static_cast<double>(records) * 1e9;
    std::printf("%zu logged calls (best of 3); --plans calculates %zu records a call\n", calls,
                records);
    std::printf("  telvana-calc --log          %6.3f s  %6.0f ns a call\n", log_best.seconds,
                log_per_call);
    std::printf("  telvana-calc --log --plans  %6.3f s  %6.0f ns a call, %4.0f ns a record "
                "(%.2f x --log a call)\n",
                plans_best.seconds, plans_best.seconds / n * 1e9, plans_per_record,
                plans_per_record / log_per_call);
    std::printf("  peak memory of --plans: %ld KiB for %zu calls, %ld KiB for %zu calls\n",
                plans_best.peak_kib, calls, plans_large.peak_kib, calls * 4);
    return 0;
}

// The real program, its standard input the file at in_path and its standard output the file at
// out_path, or a pipe that this process reads and throws away when out_path is empty.
double program_seconds(const std::string& in_path, const std::string& out_path) {
    int pipe_ends[2] = {-1, -1};
    if (out_path.empty() && pipe(pipe_ends) != 0) {
        return -1;
    }
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(in_path.c_str(), O_RDONLY);
        const int out = out_path.empty()
                            ? pipe_ends[1]
                            : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0) {
            _exit(127);
        }
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        if (!out_path.empty()) {
            close(out);
        } else {
            close(pipe_ends[0]);
            close(pipe_ends[1]);
        }
        close(in);
        execl(TELVANA_CALC_PATH, "telvana-calc", "--batch", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (out_path.empty()) {
        close(pipe_ends[1]);
        char buffer[1 << 16];
        while (read(pipe_ends[0], buffer, sizeof buffer) > 0) {
        }
        close(pipe_ends[0]);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// --batch against its floor.
int batch_figures(const std::string& dir, std::size_t cases) {
    const std::string input = generate(cases);
    const std::string in_path = dir + "/batch_bench_in_" + std::to_string(getpid());
    const std::string out_path = dir + "/batch_bench_out_" + std::to_string(getpid());
    if (FILE* file = std::fopen(in_path.c_str(), "wb")) {
        std::fwrite(input.data(), 1, input.size(), file);
        std::fclose(file);
    }

    // Best of three runs each, interleaved, so that both see the same state of the machine.
    double floor_best = 1e9, file_best = 1e9, pipe_best = 1e9;
    std::size_t answered = 0;
    for (int round = 0; round < 3; ++round) {
        floor_best = std::min(floor_best, floor_seconds(input, answered));
        const double to_file = program_seconds(in_path, out_path);
        const double to_pipe = program_seconds(in_path, "");
        if (to_file < 0 || to_pipe < 0) {
            std::printf("telvana-calc --batch failed\n");
            std::remove(in_path.c_str());
            std::remove(out_path.c_str());
            return 1;
        }
        file_best = std::min(file_best, to_file);
        pipe_best = std::min(pipe_best, to_pipe);
    }
    std::remove(in_path.c_str());
    std::remove(out_path.c_str());

    const double n = static_cast<double>(answered);
    std::printf("%zu cases (best of 3)\n", answered);
    std::printf("  in-process floor          %6.3f s  %5.2f M cases/s\n", floor_best,
                n / floor_best / 1e6);
    std::printf("  telvana-calc --batch > file %4.3f s  %5.2f M cases/s  %.2f x the floor\n",
                file_best, n / file_best / 1e6, file_best / floor_best);
    std::printf("  telvana-calc --batch | pipe %4.3f s  %5.2f M cases/s  %.2f x the floor\n",
                pipe_best, n / pipe_best / 1e6, pipe_best / floor_best);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::size_t cases = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
    const std::size_t log_calls = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 200'000;
    const std::string dir = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp";
    // One after the other, the batch input freed before the logs run: a child's peak memory
    // counts what this process held when it forked.
    if (batch_figures(dir, cases) != 0) {
        return 1;
    }
    std::fflush(stdout);
    return log_and_plans(dir, log_calls);
}
