# A shooter of the peer battle: every 1.5 to 2 seconds it picks the nearest zombie in range, as the
# game's shooters do, and turns to it every frame.
extends Spatial

var zombies = []
var shooting_range = 25.0
var target = null
var next_look = 0.0

func _physics_process(delta):
	next_look -= delta
	if next_look <= 0.0 or target == null:
		next_look = rand_range(1.5, 2.0)
		target = null
		var nearest = shooting_range * shooting_range
		for zombie in zombies:
			var d = translation.distance_squared_to(zombie.translation)
			if d < nearest:
				nearest = d
				target = zombie
	if target != null:
		var at = target.translation
		at.y = translation.y
		if at.distance_squared_to(translation) > 0.0001:
			look_at(at, Vector3.UP)
