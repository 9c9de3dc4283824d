# The peer battle, headless: N zombies walk to a central tower behind a round wall, one
# move_and_slide each a physics frame, and 30 shooters inside the wall pick the nearest zombie.
# The same battle as bench/BattleFrame.cpp: the same field, wall, rings, speeds and radii.
#
#   godot3-server --no-window --fixed-fps 60 --path bench/peer -s battle.gd -- \
#       --zombies=300 --phase=walking|wall --frames=300
#
# Prints one line: zombies, phase, frames, ms per frame (wall clock over the measured frames).
# Walking in, zombies come from the ring 30 to 35 m out and 30 frames pass before measuring; at
# the wall they come from 7 to 12 m out and 360 frames pass first.
extends SceneTree

const FIELD_RADIUS = 42.0
const WALL_RADIUS = 6.0
const ZOMBIE_RADIUS = 0.15
const ZOMBIE_HEIGHT = 1.8
const SHOOTERS = 30

var zombie_script = preload("res://zombie.gd")
var shooter_script = preload("res://shooter.gd")
var zombies = []
var settle = 30
var measured = 300
var frame = 0
var started = 0

func option(name, fallback):
	for arg in OS.get_cmdline_args():
		if arg.begins_with("--" + name + "="):
			return arg.substr(name.length() + 3)
	return fallback

func solid(shape, at):
	var body = StaticBody.new()
	var owner = CollisionShape.new()
	owner.shape = shape
	body.add_child(owner)
	body.translation = at
	root.add_child(body)

func _initialize():
	seed(7)
	var count = int(option("zombies", "300"))
	var phase = option("phase", "walking")
	measured = int(option("frames", "300"))
	var ring = 30.0
	if phase == "wall":
		ring = WALL_RADIUS + 1.0
		settle = 360
	var ground = BoxShape.new()
	ground.extents = Vector3(FIELD_RADIUS, 0.5, FIELD_RADIUS)
	solid(ground, Vector3(0, -0.5, 0))
	var wall = CylinderShape.new()
	wall.radius = WALL_RADIUS
	wall.height = 2.0
	solid(wall, Vector3(0, 1.0, 0))
	var capsule = CapsuleShape.new()
	capsule.radius = ZOMBIE_RADIUS
	capsule.height = ZOMBIE_HEIGHT - 2.0 * ZOMBIE_RADIUS
	for i in range(count):
		var zombie = KinematicBody.new()
		zombie.set_script(zombie_script)
		zombie.speed = 1.4 + 0.1 * (i % 5)
		var owner = CollisionShape.new()
		owner.shape = capsule
		owner.rotation_degrees = Vector3(90, 0, 0)
		zombie.add_child(owner)
		var angle = rand_range(0.0, 2.0 * PI)
		var radius = ring + rand_range(0.0, 5.0)
		zombie.translation = Vector3(sin(angle) * radius, ZOMBIE_HEIGHT * 0.5, cos(angle) * radius)
		root.add_child(zombie)
		zombies.append(zombie)
	for i in range(SHOOTERS):
		var shooter = Spatial.new()
		shooter.set_script(shooter_script)
		shooter.zombies = zombies
		var angle = 2.0 * PI * i / SHOOTERS
		shooter.translation = Vector3(sin(angle) * 5.0, 1.5, cos(angle) * 5.0)
		root.add_child(shooter)
	print("peer: ", count, " zombies, ", phase)

func _idle(_delta):
	frame += 1
	if frame == settle:
		started = OS.get_ticks_usec()
	if frame == settle + measured:
		var ms = (OS.get_ticks_usec() - started) / 1000.0 / max(measured, 1)
		print("peer: zombies=", zombies.size(), " frames=", measured, " ms_per_frame=", ms)
		quit()
	return false
