/*
 * Checks a pool that hands out copies of a template node and takes them back for reuse. Spawn puts
 * a free copy, or a new one when none is free, under the given parent; Despawn removes it from
 * that parent and keeps it. The pool tracks what is out, and copies destroyed elsewhere drop out
 * of its counts.
 */
#include <gtest/gtest.h>

#include "platform/ui/ObjectPool.h"
#include "platform/ui/Text.h"

namespace {

using Platform::Node;
using Platform::ObjectPool;
using Platform::Text;

// Switched off on purpose, so that a test can show that Spawn turns its copies on.
std::unique_ptr<Node> Template() {
    auto tile = std::make_unique<Node>("Tile");
    tile->Add<Text>("Label")->SetText("template");
    tile->SetActive(false);
    return tile;
}

TEST(ObjectPool, SpawnsActiveCopiesAndReusesWhatWasTakenBack) {
    auto original = Template();
    ObjectPool pool(*original, 1);
    EXPECT_EQ(pool.FreeCount(), 1u);
    Node list("List");

    Node& first = pool.Spawn(list);
    EXPECT_EQ(pool.FreeCount(), 0u) << "the copy made in advance went out first";
    Node& second = pool.Spawn(list);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(list.ChildCount(), 2u);
    EXPECT_EQ(list.Child(1), &second);
    EXPECT_TRUE(first.ActiveSelf()) << "spawned copies are active though the template is not";
    EXPECT_NE(first.Find<Text>("Label"), original->Find<Text>("Label"));
    EXPECT_EQ(pool.SpawnedCount(), 2u);

    first.Find<Text>("Label")->SetText("used");
    // The reference stays usable after Despawn because the pool keeps the node. The second call
    // finds it no longer out and returns false, so it cannot be counted as free twice.
    EXPECT_TRUE(pool.Despawn(first));
    EXPECT_FALSE(pool.Despawn(first)) << "taken back once";
    EXPECT_EQ(list.ChildCount(), 1u);
    EXPECT_EQ(pool.FreeCount(), 1u);
    Node other("Other");
    Node& again = pool.Spawn(other);
    EXPECT_EQ(&again, &first) << "the free copy is handed out again, not a new one";
    EXPECT_EQ(again.Parent(), &other);
    EXPECT_EQ(original->Find<Text>("Label")->String(), "template");
}

TEST(ObjectPool, DespawnAllTakesBackEverythingThatStillExists) {
    auto original = Template();
    ObjectPool pool(*original);
    Node list("List");
    Node stranger("Stranger");
    list.AddChild(std::make_unique<Node>("NotFromThePool"));
    Node& a = pool.Spawn(list);
    pool.Spawn(list);
    Node& c = pool.Spawn(list);
    EXPECT_FALSE(pool.Despawn(stranger));
    c.Destroy();  // gone with its parent's clean-up, as in a popup that was disposed
    Node::CollectDestroyed();
    // Three went out and one was destroyed, which leaves two. If the pool still held c, DespawnAll
    // would touch a freed node.
    EXPECT_EQ(pool.SpawnedCount(), 2u);
    pool.DespawnAll();
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 2u);
    ASSERT_EQ(list.ChildCount(), 1u) << "what the pool did not spawn stays";
    EXPECT_EQ(list.Child(0)->Name(), "NotFromThePool");
    EXPECT_FALSE(a.ActiveSelf());
}

TEST(ObjectPool, CopiesInsideAParentThatIsDestroyedAreForgotten) {
    auto original = Template();
    ObjectPool pool(*original);
    Node root("Root");
    Node* window = root.Add<Node>("Window");
    pool.Spawn(*window);
    pool.Spawn(*window);
    window->Destroy();
    Node::CollectDestroyed();
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    pool.DespawnAll();
    EXPECT_EQ(pool.FreeCount(), 0u);
    // Nothing is free at this point, so this has to be a new copy.
    pool.Spawn(root);
    EXPECT_EQ(root.ChildCount(), 1u);
}

}  // namespace
