#pragma once
// A fresh documentation project in a temporary folder, with a host that records the
// overwrite questions and answers them as told.
#include <string>
#include <vector>

#include "TestSupport.h"
#include "project/ProjectSession.h"

namespace tolvane::test {

struct AnsweringHost : CProjectHost {
    bool answer = false;
    std::vector<std::string> questions;
    bool AskYesNo(int, const std::string& text) override {
        questions.push_back(text);
        return answer;
    }
};

struct ProjectFixture {
    TempDir dir;
    AnsweringHost host;
    CWorkSpaceObj ws;
    CProjectSession session{ws, &host};

    ProjectFixture() {
        NewProjectValues v;
        v.location = dir.Path();
        v.name = "Doc";
        if (!session.NewProject(v))
            throw std::runtime_error("cannot create the test project");
    }
    std::string Header(const std::string& name) const {
        return session.m_strProjectDir + "Header Files/" + name;
    }
    std::string Source(const std::string& name) const {
        return session.m_strProjectDir + "Source Code/" + name;
    }
};

inline std::string FixtureText(const std::string& name) {
    return ReadFile(std::string(TOLVANE_TEST_DATA) + "/import/" + name);
}

} // namespace tolvane::test
