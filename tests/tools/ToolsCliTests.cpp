#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "ContentFixture.h"

namespace {

struct ToolRun {
    int status = -1;
    std::string output;  // standard output and standard error together
};

ToolRun Execute(const std::string& command) {
    ToolRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const std::string Bin = LF_BINARY_DIR "/bin/";

}  // namespace

TEST(ToolsCli, CompilerWritesTablesOrReportsAndWritesNothing) {
    ContentFixture content("cli");
    const std::string out = (content.dir / "out").string();
    const std::string compile =
        Bin + "lanternfall-tablec --content " + content.dir.string() + " --out " + out;

    const ToolRun ok = Execute(compile);
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_NE(ok.output.find("114 tables"), std::string::npos) << ok.output;
    EXPECT_TRUE(std::filesystem::exists(out + "/Chat7VIE.bytes"));

    const ToolRun strict = Execute(compile + " --strict");
    EXPECT_EQ(strict.status, 1) << strict.output;  // no translations: every language warns

    content.Write("chapters/chapter3.chat", "chapter 3\n30000100 Blank\n  Add Character 3\n");
    std::filesystem::remove_all(out);
    const ToolRun bad = Execute(compile);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("chapter3.chat:3: error: expected 'CHARACTER,AMOUNT'"),
              std::string::npos)
        << bad.output;
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(ToolsCli, DumpPrintsRowsAndNamesTheFileOfABadRecord) {
    ContentFixture content("dump");
    const std::string out = (content.dir / "out").string();
    ASSERT_EQ(Execute(Bin + "lanternfall-tablec --quiet --content " + content.dir.string() +
                      " --out " + out)
                  .status,
              0);
    const ToolRun routes = Execute(Bin + "lanternfall-tabledump " + out + "/Route.bytes");
    EXPECT_EQ(routes.status, 0) << routes.output;
    EXPECT_NE(routes.output.find("num\tcheckpointCodes\n4000\t[10000100]\n4001\t[]\n"),
              std::string::npos)
        << routes.output;

    const ToolRun as = Execute(Bin + "lanternfall-tabledump " + out + "/Route.bytes --as Credit");
    EXPECT_EQ(as.status, 1);
    EXPECT_NE(as.output.find("Route.bytes: record 1: truncated record"), std::string::npos)
        << as.output;

    const ToolRun unknown =
        Execute(Bin + "lanternfall-tabledump " + out + "/Route.bytes --as Nothing");
    EXPECT_EQ(unknown.status, 2);
}
