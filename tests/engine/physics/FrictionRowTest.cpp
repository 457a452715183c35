// Our Bullet leaves out the rolling and spinning friction rows of a contact that no body can
// turn about (tools/bullet): a ball resting on a floor, counted in Bullet's own solver.
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Reads the solver's row pools while they are full, just before its iterations (the world
// also calls it with no contacts at all).
struct CountingSolver : btSequentialImpulseConstraintSolver {
    int contactRows = 0;
    int turningRows = 0;
    btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                               btPersistentManifold** manifolds, int numManifolds,
                                               btTypedConstraint** constraints, int numConstraints,
                                               const btContactSolverInfo& info,
                                               btIDebugDraw* debugDrawer) override {
        if (m_tmpSolverContactConstraintPool.size() > 0) {
            contactRows = m_tmpSolverContactConstraintPool.size();
            turningRows = m_tmpSolverContactRollingFrictionConstraintPool.size();
        }
        return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
            debugDrawer);
    }
};

struct RowCase {
    const char* name;
    btVector3 angularFactor;
    btScalar rollingFriction;
    btScalar spinningFriction;
    int turningRowsPerContact;
};

TEST(FrictionRowTest, OnlyRowsABodyCanTurnAboutAreSolved) {
    // The floor's normal is +y: the spinning row turns about y, the rolling rows about x and z.
    const RowCase cases[] = {
        {"free ball", {1, 1, 1}, 0.1f, 0.1f, 3},
        {"free ball without spinning friction", {1, 1, 1}, 0.1f, 0, 2},
        {"ball turning about z only", {0, 0, 1}, 0.1f, 0.1f, 1},
        {"ball turning about y only", {0, 1, 0}, 0.1f, 0.1f, 1},
        {"ball that cannot turn", {0, 0, 0}, 0.1f, 0.1f, 0},
        {"no rolling friction", {1, 1, 1}, 0, 0.1f, 0},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        CountingSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
        // The game's closed-form ball-box contact: its normal is exactly the face's.
        btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
        btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                               &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                               &boxSphere);

        btBoxShape floorShape({10, 1, 10});
        btRigidBody floor(0, nullptr, &floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -1, 0}));
        floor.setRollingFriction(c.rollingFriction);
        floor.setSpinningFriction(c.spinningFriction);
        world.addRigidBody(&floor);

        btSphereShape ballShape(0.5f);
        btVector3 inertia;
        ballShape.calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &ballShape, inertia);
        info.m_startWorldTransform.setOrigin({0, 0.49f, 0});
        info.m_rollingFriction = c.rollingFriction;
        info.m_spinningFriction = c.spinningFriction;
        btRigidBody ball(info);
        ball.setAngularFactor(c.angularFactor);
        world.addRigidBody(&ball);

        for (int i = 0; i < 30; ++i)
            world.stepSimulation(btScalar(0.02), 1, btScalar(0.02));
        ASSERT_GT(solver.contactRows, 0);
        EXPECT_EQ(solver.turningRows, c.turningRowsPerContact * solver.contactRows);
        // The ball rests on the floor whatever rows it has.
        EXPECT_NEAR(ball.getWorldTransform().getOrigin().y(), 0.5f, 0.02f);

        world.removeRigidBody(&ball);
        world.removeRigidBody(&floor);
    }
}

// A ball in the heap's plane keeps the row about the axis it turns about: rolling along the
// floor, it slows to a stop.
TEST(FrictionRowTest, ABallHeldInItsPlaneStillFeelsRollingFriction) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);

    btBoxShape floorShape({50, 1, 10});
    btRigidBody floor(0, nullptr, &floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -1, 0}));
    floor.setFriction(1);
    floor.setRollingFriction(0.05f);
    world.addRigidBody(&floor);

    btSphereShape ballShape(0.5f);
    btVector3 inertia;
    ballShape.calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &ballShape, inertia);
    info.m_startWorldTransform.setOrigin({0, 0.5f, 0});
    info.m_friction = 1;
    info.m_rollingFriction = 0.05f;
    btRigidBody ball(info);
    ball.setLinearFactor({1, 1, 0});
    ball.setAngularFactor({0, 0, 1});
    ball.setActivationState(DISABLE_DEACTIVATION);
    ball.setLinearVelocity({2, 0, 0});
    ball.setAngularVelocity({0, 0, -4});
    world.addRigidBody(&ball);

    for (int i = 0; i < 300; ++i)
        world.stepSimulation(btScalar(0.02), 1, btScalar(0.02));
    EXPECT_LT(ball.getLinearVelocity().length(), 0.05f);
    EXPECT_LT(ball.getAngularVelocity().length(), 0.1f);

    world.removeRigidBody(&ball);
    world.removeRigidBody(&floor);
}

}  // namespace
