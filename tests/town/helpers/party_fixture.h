// Party panel tests: the game-state fixture with the panels' pictures in the
// package and a party of heroes whose card lists the test sets. One run per
// pixel layout.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Btn3State.h"
#include "plat/input_queue.h"
#include "tools/lib/sample_title.h"
#include "tools/lib/zip_writer.h"
#include "vantrel/input.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"
#include "world/helpers/game_world_fixture.h"

class PartyPanelTest : public GameWorldTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    if (HasFatalFailure()) return;
    std::vector<quel::tools::ZipEntry> entries;
    for (auto* pictures : {&Title(), &Party()})
      for (const auto& p : *pictures) entries.push_back(quel::tools::MakeZipEntry(p.name, p.bytes));
    PutPackage(entries);
    NewWorld();
  }
  static const std::vector<quel::tools::NamedBytes>& Title() {
    static const auto pictures = quel::tools::TitleScreenPictures();
    return pictures;
  }
  static const std::vector<quel::tools::NamedBytes>& Party() {
    static const auto pictures = quel::tools::PartyPanelPictures();
    return pictures;
  }

  // A hero with n spare and k in-use magic cards (names "m<hero>.<i>", i
  // counting the spare ones first), s spare skills and maybe one in use.
  CBattleUnit* Hero(const std::string& name, int spare = 0, int inUse = 0, int skills = 0, bool skillInUse = false) {
    auto* u = new CBattleUnit;
    u->m_nSide = 1;
    u->m_strName = name.c_str();
    for (int i = 0; i < spare + inUse; ++i) {
      auto* c = new CRealMagic;
      c->m_strName = (name + ".m" + std::to_string(i)).c_str();
      c->m_nMPCost = 10 + i;
      (i < spare ? u->m_arMagic : u->m_arMagicInUse).Add(c);
    }
    for (int i = 0; i < skills + (skillInUse ? 1 : 0); ++i) {
      auto* s = new CRealAst;
      s->m_strName = (name + ".s" + std::to_string(i)).c_str();
      if (i < skills)
        u->m_arSkills.Add(s);
      else
        u->m_pSkillInUse = s;
    }
    auto* job = new CRealMagic;
    job->m_strName = (name + ".job").c_str();
    u->m_pJobCard = job;
    g_pGameWorld->AddUnit(u);
    return u;
  }
  template <class List>
  static std::vector<std::string> Names(const List& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetSize(); ++i) out.push_back(list[i]->m_strName.GetString());
    return out;
  }
  static void MoveTo(int x, int y) { Input({{plat::InputKind::Move, x, y}}); }
};
