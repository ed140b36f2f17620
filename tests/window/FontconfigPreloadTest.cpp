#include "window/FontconfigPreload.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct PreloadCase {
    const char* name;
    const char* userConf;       // ~/.config/fontconfig/fonts.conf, or none
    const char* fontconfigFile; // FONTCONFIG_FILE's content, or none
    bool preloaded;             // false: the preload must leave it all to FcInit
    friend void PrintTo(const PreloadCase& c, std::ostream* os) { *os << c.name; }
};

const PreloadCase cases[] = {
    {"system", nullptr, nullptr, true},
    {"userFontsConf",
     "<fontconfig><alias binding=\"strong\"><family>sans-serif</family><prefer><family>DejaVu "
     "Serif</family></prefer></alias><selectfont><rejectfont><glob>*LiberationMono*</glob>"
     "</rejectfont></selectfont><config><rescan><int>7</int></rescan></config></fontconfig>",
     nullptr, true},
    {"ownFile", nullptr,
     "<fontconfig><dir>/usr/share/fonts/truetype/liberation</dir><cachedir>CACHE</cachedir>"
     "</fontconfig>",
     true},
    {"fileWithoutCacheFolder", nullptr, "<fontconfig><dir>/usr/share/fonts</dir></fontconfig>",
     false},
    // Broken after its cache folder: FcInit falls back to its own configuration.
    {"brokenFile", nullptr,
     "<fontconfig><dir>/usr/share/fonts/truetype/liberation</dir><cachedir>CACHE</cachedir>"
     "<broken></fontconfig>",
     false},
};

std::string text(const FcChar8* s) { return s ? reinterpret_cast<const char*>(s) : "(none)"; }

void list(std::string& out, const char* what, FcStrList* strings)
{
    while (const FcChar8* s = strings ? FcStrListNext(strings) : nullptr)
        out += std::string(what) + ' ' + text(s) + '\n';
    if (strings)
        FcStrListDone(strings);
}

// Everything a program sees of fontconfig once FcInit has run; the second part counts the
// configuration files it knows of, which the templates' parse-only pass adds to.
std::pair<std::string, int> describeFontconfig()
{
    FcInit();
    FcConfig* config = FcConfigGetCurrent();
    std::string out = "rescan " + std::to_string(FcConfigGetRescanInterval(config)) + '\n';
    list(out, "cache", FcConfigGetCacheDirs(config));
    list(out, "fonts", FcConfigGetFontDirs(config));
    FcPattern* all = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, nullptr);
    if (FcFontSet* fonts = FcFontList(config, all, objects)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* name = FcNameUnparse(fonts->fonts[i]);
            out += "font " + text(name) + '\n';
            std::free(name);
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(all);
    for (const char* wanted : {"Liberation Sans:bold", "sans-serif", "MS Sans Serif", "monospace",
                               ":lang=ja"}) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wanted));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* name = FcNameUnparse(match);
            out += std::string("match ") + wanted + " " + text(name) + '\n';
            std::free(name);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    int files = 0;
    FcConfigFileInfoIter it;
    FcConfigFileInfoIterInit(config, &it);
    do {
        FcChar8 *name = nullptr, *description = nullptr;
        FcBool enabled = FcFalse;
        if (FcConfigFileInfoIterGet(config, &it, &name, &description, &enabled))
            ++files;
        FcStrFree(name);
        FcStrFree(description);
    } while (FcConfigFileInfoIterNext(config, &it));
    return {out, files};
}

class FontconfigPreload : public testing::TestWithParam<PreloadCase> {
protected:
    fs::path home;

    void SetUp() override
    {
        home = fs::temp_directory_path() / ("ringolo-fc-" + std::to_string(getpid()));
        fs::create_directories(home / ".config/fontconfig");
    }
    void TearDown() override { fs::remove_all(home); }

    // fontconfig's state is per process: each run is a fresh child.
    std::pair<std::string, int> runChild(bool preload)
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return {"no pipe", 0};
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            setenv("HOME", home.c_str(), 1);
            unsetenv("XDG_CONFIG_HOME");
            setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
            const PreloadCase& c = GetParam();
            if (c.userConf)
                std::ofstream(home / ".config/fontconfig/fonts.conf") << c.userConf;
            if (c.fontconfigFile) {
                std::string conf = c.fontconfigFile;
                if (const auto at = conf.find("CACHE"); at != std::string::npos)
                    conf.replace(at, 5, (home / "own-cache").string());
                std::ofstream(home / "own.conf") << conf;
                setenv("FONTCONFIG_FILE", (home / "own.conf").c_str(), 1);
            }
            if (preload)
                ringolo::window::preloadFontconfig();
            const auto [description, files] = describeFontconfig();
            const std::string message = std::to_string(files) + '\n' + description;
            const bool written =
                write(pipeEnds[1], message.data(), message.size()) == ssize_t(message.size());
            _exit(written ? 0 : 1);
        }
        close(pipeEnds[1]);
        std::string message;
        char buffer[4096];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            message.append(buffer, static_cast<std::size_t>(n));
        close(pipeEnds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const auto newline = message.find('\n');
        if (newline == std::string::npos)
            return {message, 0};
        return {message.substr(newline + 1), std::stoi(message.substr(0, newline))};
    }
};

TEST_P(FontconfigPreload, GivesWhatFcInitGives)
{
    const auto [withPreload, preloadFiles] = runChild(true);
    const auto [plain, plainFiles] = runChild(false);
    EXPECT_EQ(withPreload, plain);
    EXPECT_NE(plain.find("font "), std::string::npos) << "no fonts at all";
    if (GetParam().preloaded)
        EXPECT_LT(preloadFiles, plainFiles) << "the preload was not used";
    else
        EXPECT_EQ(preloadFiles, plainFiles) << "the preload kept a configuration FcInit refuses";
}

INSTANTIATE_TEST_SUITE_P(Configurations, FontconfigPreload, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
