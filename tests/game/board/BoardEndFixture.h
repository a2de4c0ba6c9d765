#pragma once
// The in-game screen of BoardTest over the shipped assets, with stand-ins for
// the screens a board's end hands over to ("GameWinPanel", "LosePopPanel",
// "StageLosePanel"): plain panels that count their shows, so a test sees the
// hand-over itself whatever those screens do. The board's results reach the
// test through the board's links.

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "game/board/BoardLinks.h"
#include "tests/game/board/BoardFixture.h"

// A panel that only counts its shows.
class HandOverPanel : public BasePanel {
public:
    void ShowMe() override {
        BasePanel::ShowMe();
        ++shows;
    }
    int shows = 0;
};

class BoardEndTest : public BoardTest {
protected:
    static constexpr const char* kHandOvers[] = {"GameWinPanel", "LosePopPanel", "StageLosePanel"};

    std::filesystem::path AssetRoot() const override { return Assets().root; }

    void SetUp() override {
        engine::ComponentRegistry::Register<HandOverPanel>("HandOverPanel");
        BoardTest::SetUp();
        engine::ComponentRegistry::Register<HandOverPanel>("HandOverPanel");
        BoardLinks& links = BoardLinks::Instance();
        links.ResultShown.Connect(this, [this](BasePanel* panel, const BoardResult& r) {
            results_.push_back(r);
            resultPanels_.push_back(panel);
        });
    }

    // How often a stand-in panel was shown; 0 when it never was.
    static int Shows(const std::string& name) {
        auto* p = UIManager::Instance().GetPanel<HandOverPanel>(name);
        return p ? p->shows : 0;
    }

    // Places every tile in its own blank, the last one last: the board is solved.
    void Solve() {
        for (size_t b = 0; b < desk_->reback.size(); ++b) Put(b);
    }

    std::vector<BoardResult> results_;
    std::vector<BasePanel*> resultPanels_;

private:
    // The shipped assets linked into a folder of this run, with the stand-in templates.
    struct LinkedAssets {
        std::filesystem::path root;
        LinkedAssets() {
            namespace fs = std::filesystem;
            root = fs::temp_directory_path() / ("numgrid-board-end-" + std::to_string(::getpid()));
            fs::remove_all(root);
            const fs::path shipped = fs::path(NUMGRID_SOURCE_DIR) / "assets";
            std::error_code linked;
            fs::copy(shipped, root,
                     fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
            if (linked) {
                // A temporary folder on another file system (a tmpfs TMPDIR)
                // takes no hard links: copy the files instead.
                fs::remove_all(root);
                fs::copy(shipped, root, fs::copy_options::recursive);
            }
            for (const char* name : kHandOvers) {
                const fs::path file = root / "Resources/UI" / (std::string(name) + ".json");
                // A linked file is the shipped one: unlink before writing.
                fs::remove(file);
                std::ofstream(file)
                    << R"({"name": ")" << name << R"(", "rect": {"stretch": true}, "components": [
                     {"type": "HandOverPanel", "withoutEscBtn": true}]})";
            }
        }
        ~LinkedAssets() {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }
    };
    static const LinkedAssets& Assets() {
        static const LinkedAssets assets;
        return assets;
    }
};
