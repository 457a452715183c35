// The browser build's Bullet solves contact rows with its SIMD rows: a ball resting on the
// floor in a world set up as the game's, then the solver's row functions are asked which they are.
#include <btBulletDynamicsCommon.h>

#include <cstdio>

int main() {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    btStaticPlaneShape ground(btVector3(0, 1, 0), 0);
    btRigidBody floor(0, nullptr, &ground);
    btSphereShape sphere(0.5f);
    btVector3 inertia;
    sphere.calculateLocalInertia(1, inertia);
    btDefaultMotionState state(btTransform(btQuaternion::getIdentity(), btVector3(0, 1, 0)));
    btRigidBody ball(1, &state, &sphere, inertia);
    world.addRigidBody(&floor);
    world.addRigidBody(&ball);
    for (int step = 0; step < 120; ++step)
        world.stepSimulation(1.f / 60, 1, 1.f / 60);
    const bool simdRows = solver.getActiveConstraintRowSolverGeneric() ==
                              solver.getSSE2ConstraintRowSolverGeneric() &&
                          solver.getActiveConstraintRowSolverLowerLimit() ==
                              solver.getSSE2ConstraintRowSolverLowerLimit();
    const float height = ball.getWorldTransform().getOrigin().y();
    const bool rests = height > 0.49f && height < 0.51f;
    std::printf("simd rows %s, ball rests at %.3f\n", simdRows ? "yes" : "no", height);
    world.removeRigidBody(&ball);
    world.removeRigidBody(&floor);
    return simdRows && rests ? 0 : 1;
}
